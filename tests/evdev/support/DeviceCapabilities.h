#pragma once
// What a uinput device made by the tests can send: its keys and buttons, its
// relative and absolute axes, under a name of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace olvane::evdev::test {

struct AbsoluteAxis {
    std::uint16_t code = 0;  // ABS_X, ABS_Y, ...
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

struct DeviceCapabilities {
    // What the device calls itself (at most 79 bytes): how a compositor's or
    // the library's list of devices names it.
    std::string name = "Olvane test person";
    // Where the device says it sits (UI_SET_PHYS); none when empty.
    std::string phys;
    std::vector<std::uint16_t> keys;          // KEY_* and BTN_*
    std::vector<std::uint16_t> relativeAxes;  // REL_*
    std::vector<AbsoluteAxis> absoluteAxes;
    std::vector<std::uint16_t> properties;  // INPUT_PROP_*

    // Every key of a full keyboard (KEY_ESC to KEY_MICMUTE), no buttons.
    static DeviceCapabilities Keyboard();
    // The mouse buttons (left to task), REL_X and REL_Y, both wheels and their
    // high-resolution forms.
    static DeviceCapabilities Mouse();
    // ABS_X and ABS_Y over 0..32767 with the left, right and middle buttons,
    // as a tablet-like pointer.
    static DeviceCapabilities AbsolutePointer();
    // All three together, one device.
    static DeviceCapabilities Everything();
};

}  // namespace olvane::evdev::test
