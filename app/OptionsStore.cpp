#include "OptionsStore.h"

#include <exception>

#include "AtomicFile.h"
#include "FileReadBuffer.h"
#include "OptionsFile.h"
#include "OptionsFolder.h"
#include "RegularFile.h"

namespace olvane {

std::string GetOptionsFilePath() {
    return OptionsFolder() + "Options";
}

void LoadOptions(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) {
    ignoreMouse = false;
    playback = PlaybackOptions{};
    ui = UiOptions{};
    try {
        // Binary: the reader itself takes CR LF and a lone LF as line ends. Only
        // a regular file is read: a pipe in its place would hold the program
        // before its first window, a device would feed it anything.
        FileKind kind = FileKind::Missing;
        const FilePtr file = OpenRegularFileForReading(GetOptionsFilePath(), kind);
        if (!file) {
            return;
        }
        FileReadBuffer buffer(file.get());
        ParseOptions(buffer, ignoreMouse, playback, ui);
    } catch (const std::exception&) {
        // A read error (the path is a folder, say), a line too long to hold or
        // no memory for the path is a failed read like any other: what was read
        // before it stands.
    }
}

void SaveOptions(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui) {
    // Replaced whole or not at all: a save cut short (a full disk, a crash)
    // must not leave a truncated file whose missing lines read as defaults.
    // Called while the main window closes: a save that throws (no memory, no
    // randomness for the temporary name) stores nothing, like any failed save.
    try {
        const std::string content = FormatOptions(ignoreMouse, playback, ui);
        ReplaceFileAtomically(GetOptionsFilePath(), content.data(), content.size());
    } catch (const std::exception&) {
    }
}

}  // namespace olvane
