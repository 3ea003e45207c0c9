#pragma once

#include "PlaybackOptions.h"
#include "UiOptions.h"

namespace olvane {

// Everything the Options file holds, as one load gives it.
struct StoredSettings {
    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
};

}  // namespace olvane
