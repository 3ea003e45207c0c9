#pragma once
// What each X keycode of the server's current keyboard mapping is as a journal
// record key: virtual-key code (from its keysym, or its position), left/right
// code and scan code. Reloaded when the mapping changes.

#include <X11/Xlib.h>

#include <array>
#include <bitset>
#include <cstdint>

#include "keys/KeyTable.h"

namespace olvane::x11 {

class KeyboardMap {
public:
    void Load(Display* display);
    const KeyInfo& Of(unsigned keycode) const { return table_.Of(keycode); }
    const KeyTable& Table() const { return table_; }
    // The keycode that plays `vk`: the key whose keysym it names, else the key
    // at its position; 0 when the server has neither.
    unsigned KeycodeOfVk(std::uint8_t vk) const;
    unsigned EscapeKeycode() const { return table_.escape; }
    // Whether keycodes are evdev codes + 8, as on every current X server, so
    // that scan codes name keys; otherwise keys are played by virtual key.
    bool HasEvdevKeycodes() const { return evdev_; }
    bool IsValid(unsigned keycode) const {
        return keycode >= minKeycode_ && keycode <= maxKeycode_;
    }
    // Whether the key sets a modifier (Shift, Control, Alt, the Lock keys...).
    bool IsModifier(unsigned keycode) const { return modifiers_[keycode & 0xFF]; }

private:
    KeyTable table_;
    std::array<std::uint8_t, 256> keycodeOfVk_{};
    std::bitset<256> modifiers_;
    bool evdev_ = true;
    unsigned minKeycode_ = 8;
    unsigned maxKeycode_ = 255;
};

}  // namespace olvane::x11
