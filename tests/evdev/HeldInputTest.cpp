// What is held, asked of the devices (the wait before a session on the evdev
// backend) against a real kernel: a key or button down on any keyboard, mouse
// or absolute pointer counts, also on a device plugged in after the question
// was first asked, and nothing does once it is up; a touchpad's finger is no
// key. HeldInput::Open asks where the library's sessions would read.

#include <linux/input.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "HeldInput.h"
#include "KernelTest.h"
#include "PersonDevice.h"
#include "evdev/EvdevHeldInput.h"

namespace olvane {
namespace {

using evdev::test::DeviceCapabilities;
using evdev::test::PersonDevice;

class EvdevHeldInputTest : public evdev::test::KernelTest {};

TEST_F(EvdevHeldInputTest, AKeyOrButtonDownOnAnyDeviceIsHeldUntilItIsUp) {
    const struct {
        const char* name;
        DeviceCapabilities capabilities;
        unsigned code;
    } cases[] = {
        {"a keyboard's key", DeviceCapabilities::Keyboard(), KEY_LEFTCTRL},
        {"a mouse's button", DeviceCapabilities::Mouse(), BTN_LEFT},
        {"a mouse's side button", DeviceCapabilities::Mouse(), BTN_SIDE},
        {"an absolute pointer's button", DeviceCapabilities::AbsolutePointer(), BTN_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersonDevice idle(DeviceCapabilities::Keyboard());
        PersonDevice person(c.capabilities);
        const std::unique_ptr<HeldInput> held = OpenEvdevHeldInput();
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(held->AnyDown());
        person.Key(static_cast<std::uint16_t>(c.code), 1);
        EXPECT_TRUE(held->AnyDown());
        person.Key(static_cast<std::uint16_t>(c.code), 0);
        EXPECT_FALSE(held->AnyDown());
    }
}

TEST_F(EvdevHeldInputTest, ADevicePluggedInAfterTheFirstQuestionCounts) {
    const std::unique_ptr<HeldInput> held = OpenEvdevHeldInput();
    EXPECT_FALSE(held->AnyDown());
    PersonDevice later(DeviceCapabilities::Keyboard());
    later.Key(KEY_F4, 1);
    EXPECT_TRUE(held->AnyDown());
    later.Key(KEY_F4, 0);
    EXPECT_FALSE(held->AnyDown());
}

TEST_F(EvdevHeldInputTest, AFingerOnATouchpadIsNoKey) {
    DeviceCapabilities touchpad;
    touchpad.name = "Olvane test touchpad";
    touchpad.keys = {BTN_TOUCH, BTN_TOOL_FINGER, BTN_LEFT};
    touchpad.absoluteAxes = {{ABS_X, 0, 1000},
                             {ABS_Y, 0, 1000},
                             {ABS_MT_SLOT, 0, 4},
                             {ABS_MT_POSITION_X, 0, 1000},
                             {ABS_MT_POSITION_Y, 0, 1000},
                             {ABS_MT_TRACKING_ID, 0, 65535}};
    touchpad.properties = {INPUT_PROP_POINTER};
    PersonDevice person(touchpad);
    const std::unique_ptr<HeldInput> held = OpenEvdevHeldInput();
    person.Send({{EV_ABS, ABS_MT_TRACKING_ID, 1},
                 {EV_ABS, ABS_MT_POSITION_X, 500},
                 {EV_ABS, ABS_MT_POSITION_Y, 500},
                 {EV_KEY, BTN_TOUCH, 1},
                 {EV_KEY, BTN_TOOL_FINGER, 1},
                 {EV_ABS, ABS_X, 500},
                 {EV_ABS, ABS_Y, 500}});
    EXPECT_FALSE(held->AnyDown());
}

// The library's choice, by OLVANE_BACKEND here: the VM has no X display.
TEST_F(EvdevHeldInputTest, OpenAsksWhereTheLibrarysSessionsRead) {
    PersonDevice person(DeviceCapabilities::Keyboard());
    person.Key(KEY_LEFTSHIFT, 1);
    ASSERT_EQ(setenv("OLVANE_BACKEND", "evdev", 1), 0);
    const std::unique_ptr<HeldInput> devices = HeldInput::Open();
    ASSERT_NE(devices, nullptr);
    EXPECT_TRUE(devices->AnyDown());
    ASSERT_EQ(setenv("OLVANE_BACKEND", "x11", 1), 0);
    EXPECT_EQ(HeldInput::Open(), nullptr) << "asked an X display there is not";
    unsetenv("OLVANE_BACKEND");
}

}  // namespace
}  // namespace olvane
