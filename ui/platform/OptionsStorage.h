#pragma once

#include "PlaybackOptions.h"
#include "StoredSettings.h"
#include "UiOptions.h"

namespace olvane {

// The Options file as the dialogs use it: every action loads it afresh, and only
// the Options dialog's OK and the closing of the main window save it.
// FileOptionsStorage is the real one; tests may use a fake.
class OptionsStorage {
public:
    virtual ~OptionsStorage() = default;
    // Fills all three; whatever the file lacks takes its default. Reports nothing.
    virtual void Load(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) = 0;
    // Writes all three, replacing the file. Reports nothing.
    virtual void Save(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui) = 0;
    // The recording's settings file beside it, as Load and Save do the Options
    // file; only the Options dialog's OK saves it.
    virtual RecordingSettings LoadRecording() = 0;
    virtual void SaveRecording(const RecordingSettings& settings) = 0;

    // Load's three and the recording's settings in one value.
    StoredSettings LoadSettings() {
        StoredSettings settings;
        Load(settings.ignoreMouse, settings.playback, settings.ui);
        settings.recording = LoadRecording();
        return settings;
    }
};

}  // namespace olvane
