#pragma once

#include "PlaybackOptions.h"
#include "RecordingSettings.h"
#include "UiOptions.h"

namespace olvane {

// Everything the Options file holds, and the recording's settings file beside
// it, as one load gives them.
struct StoredSettings {
    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
    RecordingSettings recording;
};

}  // namespace olvane
