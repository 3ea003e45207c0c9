#include "OptionsFile.h"

#include <cstdint>
#include <string>

#include "OptionsScanner.h"

namespace olvane {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Line(bool value) {
    return std::string(value ? "1" : "0") + kLineEnd;
}
std::string Line(std::uint32_t value) {
    return std::to_string(value) + kLineEnd;
}

// A line break cannot be part of a one-line value: written as it is, it would
// push the last value onto a line of its own and lose it at the next load,
// which would stop at the break anyway. So the name is cut there.
std::string AsOneLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

std::string FormatOptions(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui) {
    return Line(ignoreMouse) + Line(playback.addToRecordedTime) + Line(playback.atRecordedSpeed) +
           Line(playback.repeatCount) + Line(playback.intervalMs) +
           Line(std::uint32_t{ui.recordHotkey.virtualKey}) +
           Line(std::uint32_t{ui.recordHotkey.modifiers}) +
           Line(std::uint32_t{ui.playbackHotkey.virtualKey}) +
           Line(std::uint32_t{ui.playbackHotkey.modifiers}) + AsOneLine(ui.lastFile) + kLineEnd +
           (ui.closeAfterPlayback ? "1" : "0");
}

void ParseOptions(std::streambuf& in, bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) {
    OptionsScanner scanner(in);
    const bool firstNine =
        scanner.ReadBool(ignoreMouse) && scanner.ReadBool(playback.addToRecordedTime) &&
        scanner.ReadBool(playback.atRecordedSpeed) && scanner.ReadUint32(playback.repeatCount) &&
        scanner.ReadUint32(playback.intervalMs) && scanner.ReadUint16(ui.recordHotkey.virtualKey) &&
        scanner.ReadUint16(ui.recordHotkey.modifiers) &&
        scanner.ReadUint16(ui.playbackHotkey.virtualKey) &&
        scanner.ReadUint16(ui.playbackHotkey.modifiers);
    if (!firstNine) {
        return;
    }
    scanner.SkipRestOfLine();
    if (!scanner.ReadLine(ui.lastFile) || scanner.AtEnd()) {
        return;
    }
    scanner.ReadBool(ui.closeAfterPlayback);
}

}  // namespace olvane
