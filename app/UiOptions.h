#pragma once

#include <string>

#include "HotkeySpec.h"

namespace olvane {

struct UiOptions {
    HotkeySpec recordHotkey{kModControl | kModShift, 115};    // Control+Shift+F4
    HotkeySpec playbackHotkey{kModControl | kModShift, 116};  // Control+Shift+F5
    std::string lastFile;                                     // 8-bit text, stored unchanged
    bool closeAfterPlayback = false;
};

}  // namespace olvane
