#include "keys/KeyTracker.h"

namespace olvane::x11 {

void KeyTracker::Reset(const char (&downKeys)[32], const KeyTable& keys) {
    keycodeDown_.reset();
    downCount_ = {};
    toggled_ = {};
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if ((static_cast<unsigned char>(downKeys[keycode / 8]) >> (keycode % 8)) & 1u) {
            const KeyInfo& key = keys.Of(keycode);
            Press(keycode, key.vk, key.sidedVk);
        }
    }
    toggled_ = {};
}

void KeyTracker::Count(std::uint8_t vk, int change) {
    if (vk == 0) {
        return;
    }
    if (change > 0) {
        if (downCount_[vk] == 0) {
            toggled_[vk] ^= 1;
        }
        downCount_[vk] += 1;
    } else if (downCount_[vk] > 0) {
        downCount_[vk] -= 1;
    }
}

void KeyTracker::Press(unsigned keycode, std::uint8_t vk, std::uint8_t sidedVk) {
    keycode &= 0xFF;
    if (keycodeDown_[keycode]) {
        return;  // a repeat: the key is down already
    }
    keycodeDown_[keycode] = true;
    pressedAs_[keycode] = vk;
    pressedAsSided_[keycode] = sidedVk;
    Count(vk, +1);
    Count(sidedVk, +1);
}

std::uint8_t KeyTracker::Release(unsigned keycode, std::uint8_t fallback) {
    keycode &= 0xFF;
    if (!keycodeDown_[keycode]) {
        return fallback;
    }
    keycodeDown_[keycode] = false;
    Count(pressedAs_[keycode], -1);
    Count(pressedAsSided_[keycode], -1);
    return pressedAs_[keycode];
}

std::uint8_t KeyTracker::StateOf(int vk) const {
    if (vk < 0 || vk > 255) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(vk);
    return static_cast<std::uint8_t>((downCount_[index] > 0 ? 0x80 : 0) | toggled_[index]);
}

}  // namespace olvane::x11
