#pragma once
// Evdev key codes (X keycode - 8 on servers with the evdev keycode set) and the
// set-1 scan codes that Windows keyboard messages carry, with the E0 prefix as
// an "extended" flag. Display-free, so it is tested without a server.

#include <cstdint>
#include <optional>

namespace olvane::x11 {

struct ScanCode {
    std::uint8_t code = 0;
    bool extended = false;
    friend bool operator==(const ScanCode&, const ScanCode&) = default;
};

// X keycodes are evdev codes shifted by 8 on every current X server.
inline constexpr unsigned kEvdevOffset = 8;

std::optional<ScanCode> ScanCodeOfEvdev(unsigned evdev);
// 0 when no standard key has that scan code.
unsigned EvdevOfScanCode(ScanCode scan);

inline std::optional<ScanCode> ScanCodeOfXKeycode(unsigned keycode) {
    return keycode >= kEvdevOffset ? ScanCodeOfEvdev(keycode - kEvdevOffset) : std::nullopt;
}
// 0 when none.
inline unsigned XKeycodeOfScanCode(ScanCode scan) {
    const unsigned evdev = EvdevOfScanCode(scan);
    return evdev != 0 ? evdev + kEvdevOffset : 0;
}

}  // namespace olvane::x11
