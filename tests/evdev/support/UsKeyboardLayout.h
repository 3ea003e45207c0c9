#pragma once
// Which key of a US keyboard types a character, and whether with Shift: how
// the person device types text that a compositor with its default layout
// turns back into the same characters.

#include <cstdint>
#include <optional>

namespace olvane::evdev::test {

struct KeyStroke {
    std::uint16_t key = 0;  // KEY_*
    bool shift = false;
};

// Printable ASCII, '\n' (Enter) and '\t' (Tab); none for anything else.
std::optional<KeyStroke> KeyStrokeFor(char character);

}  // namespace olvane::evdev::test
