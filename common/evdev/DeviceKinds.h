#pragma once
// What an input device is to a recorder, told by its capabilities alone (the
// codes it can send), so that the same rule serves an open device and one
// that may not be opened, whose capabilities sysfs still shows.

#include <cstdint>
#include <functional>
#include <string>

namespace olvane::evdev {

struct DeviceKinds {
    bool keyboard = false;  // a key below the buttons (KEY_ESC..): a keyboard, a power button
    bool mouse = false;     // relative motion, a wheel or mouse buttons: mice, trackballs
    // ABS_X and ABS_Y with a button or a pen, and no touch: a tablet, a VM's pointer.
    bool absolutePointer = false;
    // Fingers on a surface: a touchpad or a touchscreen.
    bool touch = false;

    bool Any() const { return keyboard || mouse || absolutePointer || touch; }
    // Whether the device is any of the kinds `wanted` asks for.
    bool AnyOf(const DeviceKinds& wanted) const {
        return (keyboard && wanted.keyboard) || (mouse && wanted.mouse) ||
               (absolutePointer && wanted.absolutePointer) || (touch && wanted.touch);
    }
    static DeviceKinds All() { return {true, true, true, true}; }
    static DeviceKinds Keyboards() { return {true, false, false, false}; }
    friend bool operator==(const DeviceKinds&, const DeviceKinds&) = default;
};

// Whether the device can send the event (type, code): EV_KEY, EV_REL, EV_ABS.
using HasCode = std::function<bool(unsigned type, unsigned code)>;

DeviceKinds KindsOf(const HasCode& has);

// "keyboard", "mouse", "keyboard and mouse", ...; "other" for none.
std::string KindsText(const DeviceKinds& kinds);

}  // namespace olvane::evdev
