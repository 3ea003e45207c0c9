#pragma once
// X keycodes of the servers whose keycodes are evdev codes (every current one):
// the evdev code shifted by 8. Display-free, for the X11 layers and for the X
// formats the shell tool reads and writes on every platform.

#include <optional>

#include "keys/ScanCodes.h"

namespace olvane::keys {

inline constexpr unsigned kEvdevOffset = 8;

inline std::optional<ScanCode> ScanCodeOfXKeycode(unsigned keycode) {
    return keycode >= kEvdevOffset ? ScanCodeOfEvdev(keycode - kEvdevOffset) : std::nullopt;
}
// 0 when none.
inline unsigned XKeycodeOfScanCode(ScanCode scan) {
    const unsigned evdev = EvdevOfScanCode(scan);
    return evdev != 0 ? evdev + kEvdevOffset : 0;
}

}  // namespace olvane::keys
