#include "DeviceCapabilities.h"

#include <linux/input.h>

namespace olvane::evdev::test {

namespace {

void Append(std::vector<std::uint16_t>& to, const std::vector<std::uint16_t>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

DeviceCapabilities DeviceCapabilities::Keyboard() {
    DeviceCapabilities keyboard;
    keyboard.name = "Olvane test keyboard";
    for (std::uint16_t key = KEY_ESC; key <= KEY_MICMUTE; ++key) {
        keyboard.keys.push_back(key);
    }
    return keyboard;
}

DeviceCapabilities DeviceCapabilities::Mouse() {
    DeviceCapabilities mouse;
    mouse.name = "Olvane test mouse";
    for (std::uint16_t button = BTN_LEFT; button <= BTN_TASK; ++button) {
        mouse.keys.push_back(button);
    }
    mouse.relativeAxes = {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES};
    return mouse;
}

DeviceCapabilities DeviceCapabilities::AbsolutePointer() {
    DeviceCapabilities pointer;
    pointer.name = "Olvane test absolute pointer";
    pointer.keys = {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE};
    pointer.absoluteAxes = {{ABS_X, 0, 32767}, {ABS_Y, 0, 32767}};
    return pointer;
}

DeviceCapabilities DeviceCapabilities::Everything() {
    DeviceCapabilities all = Keyboard();
    all.name = "Olvane test person";
    const DeviceCapabilities mouse = Mouse();
    Append(all.keys, mouse.keys);
    Append(all.relativeAxes, mouse.relativeAxes);
    all.absoluteAxes = AbsolutePointer().absoluteAxes;
    return all;
}

}  // namespace olvane::evdev::test
