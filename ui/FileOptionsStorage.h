#pragma once

#include "platform/OptionsStorage.h"

namespace olvane {

// OptionsStorage over LoadOptions / SaveOptions: the user's Options file, and
// the recording's settings file beside it.
class FileOptionsStorage final : public OptionsStorage {
public:
    void Load(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) override;
    void Save(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui) override;
    RecordingSettings LoadRecording() override { return LoadRecordingSettings(); }
    void SaveRecording(const RecordingSettings& settings) override {
        SaveRecordingSettings(settings);
    }
};

}  // namespace olvane
