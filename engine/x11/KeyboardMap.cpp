#include "KeyboardMap.h"

#include <X11/keysym.h>

#include "keys/KeyPositions.h"
#include "keys/VirtualKeys.h"
#include "keys/XKeycodes.h"

namespace olvane::x11 {

using namespace keys;

void KeyboardMap::Load(Display* display) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    minKeycode_ = static_cast<unsigned>(first);
    maxKeycode_ = static_cast<unsigned>(last);
    table_ = {};
    keycodeOfVk_ = {};
    // Escape, Return and Space sit at the same evdev codes on every layout.
    evdev_ = XKeysymToKeycode(display, XK_Escape) == 9 &&
             XKeysymToKeycode(display, XK_Return) == 36 &&
             XKeysymToKeycode(display, XK_space) == 65;
    int perKeycode = 0;
    const int count = last - first + 1;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), count, &perKeycode);
    for (int i = 0; i < count; ++i) {
        const auto keycode = static_cast<unsigned>(first + i);
        const KeySym plain = map != nullptr && perKeycode > 0 ? map[i * perKeycode] : NoSymbol;
        const KeySym shifted =
            map != nullptr && perKeycode > 1 ? map[i * perKeycode + 1] : NoSymbol;
        KeyInfo& key = table_.keys[keycode & 0xFF];
        key = DescribeKey(keycode, static_cast<std::uint32_t>(plain),
                          static_cast<std::uint32_t>(shifted), evdev_);
        // The first keycode of a code is the one that plays it; the positional
        // fallback in KeycodeOfVk covers the rest.
        if (key.vk != 0 && keycodeOfVk_[key.vk] == 0) {
            keycodeOfVk_[key.vk] = static_cast<std::uint8_t>(keycode);
        }
        if (key.sidedVk != 0 && keycodeOfVk_[key.sidedVk] == 0) {
            keycodeOfVk_[key.sidedVk] = static_cast<std::uint8_t>(keycode);
        }
    }
    if (map != nullptr) {
        XFree(map);
    }
    modifiers_.reset();
    if (XModifierKeymap* modifierMap = XGetModifierMapping(display)) {
        const int entries = 8 * modifierMap->max_keypermod;
        for (int i = 0; i < entries; ++i) {
            if (const KeyCode keycode = modifierMap->modifiermap[i]; keycode != 0) {
                modifiers_[keycode] = true;
            }
        }
        XFreeModifiermap(modifierMap);
    }
    table_.escape = XKeysymToKeycode(display, XK_Escape);
}

unsigned KeyboardMap::KeycodeOfVk(std::uint8_t vk) const {
    if (KeysymOfVk(vk) != 0 && keycodeOfVk_[vk] != 0) {
        return keycodeOfVk_[vk];
    }
    if (const auto scan = ScanCodeOfVk(vk); scan && evdev_) {
        const unsigned keycode = XKeycodeOfScanCode(*scan);
        if (keycode != 0 && IsValid(keycode)) {
            return keycode;
        }
    }
    return keycodeOfVk_[vk];
}

}  // namespace olvane::x11
