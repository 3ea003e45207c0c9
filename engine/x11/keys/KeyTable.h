#pragma once
// What each X keycode of the server's keyboard mapping is as a journal record
// key, and which keycode is Escape: the part of the mapping that translating
// captured input needs. Display-free; KeyboardMap fills it from the server.

#include <array>
#include <cstdint>

#include "keys/ScanCodes.h"

namespace olvane::x11 {

struct KeyInfo {
    std::uint8_t vk = 0;
    // The code while Num Lock is on; differs from vk on keypad digit keys only.
    std::uint8_t vkNumLock = 0;
    std::uint8_t sidedVk = 0;  // VK_LSHIFT and so on, else 0
    keys::ScanCode scan;
};

// What the key at `keycode` is as a record key, from the keysyms of its first
// two levels (0 for none). evdevKeycodes: whether the server's keycodes are
// evdev codes + 8, so that they give scan codes; otherwise the position comes
// from the virtual key.
KeyInfo DescribeKey(unsigned keycode, std::uint32_t plain, std::uint32_t shifted,
                    bool evdevKeycodes);

struct KeyTable {
    std::array<KeyInfo, 256> keys{};
    unsigned escape = 0;  // 0 when the mapping has no Escape
    const KeyInfo& Of(unsigned keycode) const { return keys[keycode & 0xFF]; }
};

}  // namespace olvane::x11
