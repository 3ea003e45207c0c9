#include "keys/KeyTracker.h"

namespace olvane::x11 {

void KeyTracker::Reset(const char (&downKeys)[32], const KeyTable& keys) {
    keycodeDown_.reset();
    counts_.Reset();
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if ((static_cast<unsigned char>(downKeys[keycode / 8]) >> (keycode % 8)) & 1u) {
            const KeyInfo& key = keys.Of(keycode);
            Press(keycode, key.vk, key.sidedVk);
        }
    }
    counts_.ClearToggles();
}

void KeyTracker::Press(unsigned keycode, std::uint8_t vk, std::uint8_t sidedVk) {
    keycode &= 0xFF;
    if (keycodeDown_[keycode]) {
        return;  // a repeat: the key is down already
    }
    keycodeDown_[keycode] = true;
    pressedAs_[keycode] = vk;
    pressedAsSided_[keycode] = sidedVk;
    counts_.Press(vk);
    counts_.Press(sidedVk);
}

std::uint8_t KeyTracker::Release(unsigned keycode, std::uint8_t fallback) {
    keycode &= 0xFF;
    if (!keycodeDown_[keycode]) {
        return fallback;
    }
    keycodeDown_[keycode] = false;
    counts_.Release(pressedAs_[keycode]);
    counts_.Release(pressedAsSided_[keycode]);
    return pressedAs_[keycode];
}

}  // namespace olvane::x11
