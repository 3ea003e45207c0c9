#include "RecordingSettings.h"

#include <exception>
#include <istream>

#include "AtomicFile.h"
#include "FileReadBuffer.h"
#include "OptionsFolder.h"
#include "RegularFile.h"

namespace olvane {
namespace {

constexpr const char* kRelativeMouse = "relative-mouse";

}  // namespace

std::string FormatRecordingSettings(const RecordingSettings& settings) {
    return std::string(kRelativeMouse) + "=" + (settings.relativeMouse ? "1" : "0") + "\r\n";
}

void ParseRecordingSettings(std::streambuf& in, RecordingSettings& settings) {
    std::istream lines(&in);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.compare(0, equals, kRelativeMouse) != 0) {
            continue;
        }
        const std::string value = line.substr(equals + 1);
        if (value == "0" || value == "1") {
            settings.relativeMouse = value == "1";
        }
    }
}

std::string GetRecordingSettingsPath() {
    return OptionsFolder() + "Recording";
}

RecordingSettings LoadRecordingSettings() {
    RecordingSettings settings;
    try {
        // As the Options file: a regular file only, never a pipe to wait on.
        FileKind kind = FileKind::Missing;
        const FilePtr file = OpenRegularFileForReading(GetRecordingSettingsPath(), kind);
        if (file) {
            FileReadBuffer buffer(file.get());
            ParseRecordingSettings(buffer, settings);
        }
    } catch (const std::exception&) {
        // What was read before a failed read stands, as for the Options file.
    }
    return settings;
}

void SaveRecordingSettings(const RecordingSettings& settings) {
    try {
        const std::string content = FormatRecordingSettings(settings);
        ReplaceFileAtomically(GetRecordingSettingsPath(), content.data(), content.size());
    } catch (const std::exception&) {
        // A save that throws stores nothing, like any failed save.
    }
}

}  // namespace olvane
