#pragma once

#include "OptionsStorage.h"

namespace olvane::win32::test {

// The Options file kept in memory, so that tests neither read nor disturb the
// user's (or Wine prefix's) own file.
class MemoryOptionsStorage final : public OptionsStorage {
public:
    void Load(bool& ignoreMouseOut, PlaybackOptions& playbackOut, UiOptions& uiOut) override {
        ignoreMouseOut = ignoreMouse;
        playbackOut = playback;
        uiOut = ui;
    }
    void Save(bool ignoreMouseIn, const PlaybackOptions& playbackIn,
              const UiOptions& uiIn) override {
        ignoreMouse = ignoreMouseIn;
        playback = playbackIn;
        ui = uiIn;
        ++saves;
    }

    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
    int saves = 0;
};

}  // namespace olvane::win32::test
