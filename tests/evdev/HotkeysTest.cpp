// The program's hot keys watched on the input devices, against a real
// kernel: a registered combination typed on a keyboard fires its id once per
// press, with exactly its modifiers held (on any keyboard), also from a
// keyboard plugged in later; nothing else fires; a keyboard that may not be
// read is named, with the fix.

#include <linux/input.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EvdevHotkeys.h"
#include "HotkeySpec.h"
#include "KernelTest.h"
#include "PersonDevice.h"
#include "UserIdentity.h"

namespace olvane {
namespace {

using evdev::test::DeviceCapabilities;
using evdev::test::PersonDevice;

constexpr int kRecordId = 1;
constexpr int kPlaybackId = 2;
constexpr std::uint16_t kControlShift = kModControl | kModShift;
constexpr std::uint16_t kVkF4 = 0x73;
constexpr std::uint16_t kVkF5 = 0x74;

class EvdevHotkeysTest : public evdev::test::KernelTest {
protected:
    // The service begins: it opens the keyboards there are now.
    EvdevHotkeys& Start() {
        hotkeys_ = std::make_unique<EvdevHotkeys>([this](int id) { fired_.push_back(id); });
        return *hotkeys_;
    }
    // Dispatches as the program's loop does until the devices have nothing
    // more: every event written before has been taken in then.
    void Settle() {
        for (;;) {
            pollfd wait{hotkeys_->EventFd(), POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0) {
                return;
            }
            hotkeys_->Dispatch();
        }
    }
    std::vector<int> Fired() {
        Settle();
        std::vector<int> fired;
        fired.swap(fired_);
        return fired;
    }

    std::vector<int> fired_;
    std::unique_ptr<EvdevHotkeys> hotkeys_;
};

TEST_F(EvdevHotkeysTest, ACombinationTypedFiresItsIdOncePerPress) {
    PersonDevice keyboard(DeviceCapabilities::Keyboard());
    EvdevHotkeys& hotkeys = Start();
    ASSERT_TRUE(hotkeys.Register(kRecordId, kControlShift, kVkF4));
    ASSERT_TRUE(hotkeys.Register(kPlaybackId, kControlShift, kVkF5));
    // Plugged in after the service began: the service reads it as it appears.
    PersonDevice later(DeviceCapabilities::Keyboard());
    EXPECT_EQ(Fired(), std::vector<int>{});
    struct Step {
        const char* name;
        std::vector<std::uint16_t> held;  // pressed in turn, let go last first
        std::vector<int> fired;
    };
    const Step steps[] = {
        {"the record hot key", {KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_F4}, {kRecordId}},
        {"the right-hand modifiers", {KEY_RIGHTSHIFT, KEY_RIGHTCTRL, KEY_F5}, {kPlaybackId}},
        {"a modifier too few", {KEY_LEFTCTRL, KEY_F4}, {}},
        {"a modifier too many", {KEY_LEFTCTRL, KEY_LEFTALT, KEY_LEFTSHIFT, KEY_F4}, {}},
        {"another key", {KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_F6}, {}},
        {"the key alone", {KEY_F4}, {}},
    };
    for (PersonDevice* device : {&keyboard, &later}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + " on " + device->Name());
            for (const std::uint16_t key : step.held) {
                device->Key(key, 1);
            }
            for (auto key = step.held.rbegin(); key != step.held.rend(); ++key) {
                device->Key(*key, 0);
            }
            EXPECT_EQ(Fired(), step.fired);
        }
    }
}

TEST_F(EvdevHotkeysTest, ModifiersHeldOnOneKeyboardCountForAKeyOnAnother) {
    PersonDevice left(DeviceCapabilities::Keyboard());
    PersonDevice right(DeviceCapabilities::Keyboard());
    ASSERT_TRUE(Start().Register(kRecordId, kControlShift, kVkF4));
    left.Key(KEY_LEFTCTRL, 1);
    left.Key(KEY_LEFTSHIFT, 1);
    right.Tap(KEY_F4);
    EXPECT_EQ(Fired(), std::vector<int>{kRecordId});
    // Held on and on: the kernel's repeats fire nothing more.
    right.Key(KEY_F4, 1);
    right.Key(KEY_F4, 2);
    right.Key(KEY_F4, 2);
    right.Key(KEY_F4, 0);
    EXPECT_EQ(Fired(), std::vector<int>{kRecordId});
    // Once let go on the first keyboard, they hold nothing.
    left.Key(KEY_LEFTSHIFT, 0);
    left.Key(KEY_LEFTCTRL, 0);
    right.Tap(KEY_F4);
    EXPECT_EQ(Fired(), std::vector<int>{});
}

TEST_F(EvdevHotkeysTest, AnUnregisteredIdFiresNoMore) {
    PersonDevice keyboard(DeviceCapabilities::Keyboard());
    EvdevHotkeys& hotkeys = Start();
    ASSERT_TRUE(hotkeys.Register(kRecordId, 0, 0x13));  // Pause alone
    ASSERT_FALSE(hotkeys.Register(kPlaybackId, 0, 0x13)) << "one combination, one id";
    keyboard.Tap(KEY_PAUSE);
    EXPECT_EQ(Fired(), std::vector<int>{kRecordId});
    hotkeys.Unregister(kRecordId);
    keyboard.Tap(KEY_PAUSE);
    EXPECT_EQ(Fired(), std::vector<int>{});
    ASSERT_TRUE(hotkeys.Register(kPlaybackId, 0, 0x13));
    keyboard.Tap(KEY_PAUSE);
    EXPECT_EQ(Fired(), std::vector<int>{kPlaybackId});
    EXPECT_EQ(hotkeys.Problem(), "");
    EXPECT_EQ(hotkeys.Note(), EvdevHotkeys::kNote);
}

TEST_F(EvdevHotkeysTest, AKeyboardThatMayNotBeReadIsNamedWithTheFix) {
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root, to take on another user";
    }
    const gid_t input = evdev::test::GroupId("input");
    if (input == static_cast<gid_t>(-1)) {
        GTEST_SKIP() << "this system has no input group";
    }
    PersonDevice keyboard(DeviceCapabilities::Keyboard());
    ASSERT_EQ(chown(keyboard.EventNode().c_str(), 0, input), 0);
    ASSERT_EQ(chmod(keyboard.EventNode().c_str(), 0660), 0);
    const std::string expected = "cannot read " + keyboard.EventNode() + " (\"" + keyboard.Name() +
                                 "\"): Permission denied; add yourself to the input group, "
                                 "then log in again";
    const int outsider = evdev::test::RunAs({65534, 65534, {}}, [&] {
        const EvdevHotkeys hotkeys([](int) {});
        std::printf("%s\n", hotkeys.Problem().c_str());
        return hotkeys.Problem() == expected ? 0 : 1;
    });
    EXPECT_EQ(outsider, 0);
    const int member = evdev::test::RunAs({65534, 65534, {input}}, [&] {
        const EvdevHotkeys hotkeys([](int) {});
        return hotkeys.Problem().empty() ? 0 : 1;
    });
    EXPECT_EQ(member, 0);
}

}  // namespace
}  // namespace olvane
