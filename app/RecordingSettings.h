#pragma once
// The program's settings of a recording beyond those of the Options file, in a
// small file of their own beside it ("Recording", in the same folder), so that
// the Options file keeps its eleven lines and their bytes: lines of
// "name=value", CR LF ended; a name the program does not know is passed over,
// and a setting the file lacks (or gives no value it knows) keeps its default.

#include <streambuf>
#include <string>

namespace olvane {

struct RecordingSettings {
    // The mouse as relative motion (games), unless the mouse is ignored.
    bool relativeMouse = false;
    friend bool operator==(const RecordingSettings&, const RecordingSettings&) = default;
};

// The file's bytes for the settings.
std::string FormatRecordingSettings(const RecordingSettings& settings);
// Reads the file's lines into settings.
void ParseRecordingSettings(std::streambuf& in, RecordingSettings& settings);

// The file's full path, or the bare name "Recording" when no settings folder
// can be found; tries to create the program's folder on the way.
std::string GetRecordingSettingsPath();
// The file's settings; the defaults where there is no file (or no regular one).
RecordingSettings LoadRecordingSettings();
// Replaces the whole file; reports nothing.
void SaveRecordingSettings(const RecordingSettings& settings);

}  // namespace olvane
