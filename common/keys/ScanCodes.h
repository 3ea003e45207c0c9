#pragma once
// Evdev key codes (the kernel's input codes) and the set-1 scan codes that
// Windows keyboard messages carry, with the E0 prefix as an "extended" flag.
// Display-free and free of any system header, so that every backend, the shell
// tool on every platform and the tests share one table.

#include <cstdint>
#include <optional>

namespace olvane::keys {

struct ScanCode {
    std::uint8_t code = 0;
    bool extended = false;
    friend bool operator==(const ScanCode&, const ScanCode&) = default;
};

std::optional<ScanCode> ScanCodeOfEvdev(unsigned evdev);
// 0 when no standard key has that scan code.
unsigned EvdevOfScanCode(ScanCode scan);

}  // namespace olvane::keys
