#pragma once
// How many held keys read as each virtual-key code, and each code's toggle
// (flipped by a press while no key of that code is down), as GetKeyState
// keeps them: what a platform's key tracker answers KeyStateOf from.

#include <array>
#include <cstdint>

namespace olvane {

class KeyCounts {
public:
    void Reset() {
        down_ = {};
        toggled_ = {};
    }
    void ClearToggles() { toggled_ = {}; }
    // A key of that code went down or up; 0 counts for nothing.
    void Press(std::uint8_t vk) {
        if (vk == 0) {
            return;
        }
        if (down_[vk] == 0) {
            toggled_[vk] ^= 1;
        }
        down_[vk] += 1;
    }
    void Release(std::uint8_t vk) {
        if (vk != 0 && down_[vk] > 0) {
            down_[vk] -= 1;
        }
    }
    // Bit 7 down, bit 0 toggled, as GetKeyboardState's table has it.
    std::uint8_t StateOf(int vk) const {
        if (vk < 0 || vk > 255) {
            return 0;
        }
        const auto index = static_cast<std::size_t>(vk);
        return static_cast<std::uint8_t>((down_[index] > 0 ? 0x80 : 0) | toggled_[index]);
    }

private:
    std::array<std::uint8_t, 256> down_{};
    std::array<std::uint8_t, 256> toggled_{};
};

}  // namespace olvane
