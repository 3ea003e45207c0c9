// The program's hot keys against a real X server: a combination pressed by a
// second client fires its id; one that another client holds is refused.

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <vector>

#include "HotkeySpec.h"
#include "Hotkeys.h"
#include "support/EventLog.h"
#include "support/TestClient.h"
#include "xlib/LockMasks.h"

namespace olvane {
namespace {

constexpr std::uint16_t kF4 = 0x73;
constexpr std::uint16_t kF5 = 0x74;
constexpr std::uint16_t kControlShift = kModControl | kModShift;

class Hotkeys : public ::testing::Test {
protected:
    // Lets the events of `press` arrive and collects the ids fired.
    std::vector<int> Fired(X11Hotkeys& hotkeys, const std::function<void()>& press) {
        fired_.clear();
        press();
        client_.Sync();
        for (int i = 0; i < 20; ++i) {
            pollfd wait{hotkeys.EventFd(), POLLIN, 0};
            poll(&wait, 1, 10);
            hotkeys.Dispatch();
        }
        return fired_;
    }

    void PressControlShift(unsigned long keysym) {
        client_.Key(XK_Control_L, true);
        client_.Key(XK_Shift_L, true);
        client_.Tap(keysym);
        client_.Key(XK_Shift_L, false);
        client_.Key(XK_Control_L, false);
    }

    x11::test::TestClient client_;
    std::vector<int> fired_;
};

TEST_F(Hotkeys, ARegisteredCombinationFiresItsId) {
    X11Hotkeys hotkeys([this](int id) { fired_.push_back(id); });
    ASSERT_GE(hotkeys.EventFd(), 0);
    ASSERT_TRUE(hotkeys.Register(1, kControlShift, kF4));
    ASSERT_TRUE(hotkeys.Register(2, kControlShift, kF5));
    EXPECT_EQ(Fired(hotkeys, [this] { PressControlShift(XK_F4); }), std::vector<int>{1});
    EXPECT_EQ(Fired(hotkeys, [this] { PressControlShift(XK_F5); }), std::vector<int>{2});
    // Other modifiers, or none, are another combination.
    EXPECT_TRUE(Fired(hotkeys, [this] { client_.Tap(XK_F4); }).empty());
    EXPECT_TRUE(Fired(hotkeys, [this] {
                    client_.Key(XK_Control_L, true);
                    client_.Tap(XK_F4);
                    client_.Key(XK_Control_L, false);
                }).empty());
}

TEST_F(Hotkeys, FiresWithCapsLockAndNumLockOn) {
    X11Hotkeys hotkeys([this](int id) { fired_.push_back(id); });
    ASSERT_TRUE(hotkeys.Register(1, kModAlt, 'K'));
    client_.Tap(XK_Caps_Lock);
    client_.Tap(XK_Num_Lock);
    const auto press = [this] {
        client_.Key(XK_Alt_L, true);
        client_.Tap(XK_k);
        client_.Key(XK_Alt_L, false);
    };
    EXPECT_EQ(Fired(hotkeys, press), std::vector<int>{1});
    client_.Tap(XK_Caps_Lock);
    EXPECT_EQ(Fired(hotkeys, press), std::vector<int>{1});
    client_.Tap(XK_Num_Lock);
}

TEST_F(Hotkeys, ACombinationTakenByAnotherClientIsRefusedCleanly) {
    // Another program holds Ctrl+Shift+F5, with every lock variant.
    Display* other = client_.Get();
    const unsigned f5 = client_.Keycode(XK_F5);
    for (const unsigned modifiers : x11::WithLockVariants(other, ControlMask | ShiftMask)) {
        XGrabKey(other, static_cast<int>(f5), modifiers, DefaultRootWindow(other), False,
                 GrabModeAsync, GrabModeAsync);
    }
    client_.Sync();

    X11Hotkeys hotkeys([this](int id) { fired_.push_back(id); });
    EXPECT_TRUE(hotkeys.Register(1, kControlShift, kF4));
    EXPECT_FALSE(hotkeys.Register(2, kControlShift, kF5));
    // The refusal left nothing behind: the first still works, the other
    // client still has its own.
    EXPECT_EQ(Fired(hotkeys, [this] { PressControlShift(XK_F4); }), std::vector<int>{1});
    EXPECT_TRUE(Fired(hotkeys, [this] { PressControlShift(XK_F5); }).empty());
    // Once the other client lets go, it can be had.
    XUngrabKey(other, static_cast<int>(f5), AnyModifier, DefaultRootWindow(other));
    client_.Sync();
    EXPECT_TRUE(hotkeys.Register(2, kControlShift, kF5));
    EXPECT_EQ(Fired(hotkeys, [this] { PressControlShift(XK_F5); }), std::vector<int>{2});
}

TEST_F(Hotkeys, UnregisterAndRefusals) {
    X11Hotkeys hotkeys([this](int id) { fired_.push_back(id); });
    ASSERT_TRUE(hotkeys.Register(1, kControlShift, kF4));
    // The same combination twice, as RegisterHotKey refuses it.
    EXPECT_FALSE(hotkeys.Register(2, kControlShift, kF4));
    // No key for the code.
    EXPECT_FALSE(hotkeys.Register(3, kModControl, 0));
    EXPECT_FALSE(hotkeys.Register(3, kModControl, 0xFF));
    hotkeys.Unregister(1);
    EXPECT_TRUE(Fired(hotkeys, [this] { PressControlShift(XK_F4); }).empty());
    // And another id may have it now.
    EXPECT_TRUE(hotkeys.Register(2, kControlShift, kF4));
    EXPECT_EQ(Fired(hotkeys, [this] { PressControlShift(XK_F4); }), std::vector<int>{2});
}

// A grabbed key held down turns its passive grab into a grab of the whole
// keyboard; the keys a playback plays meanwhile must still reach the focus.
TEST_F(Hotkeys, KeysTypedWhileTheHotKeyIsHeldReachTheFocusedWindow) {
    x11::test::EventLog focused;
    X11Hotkeys hotkeys([this](int id) { fired_.push_back(id); });
    ASSERT_TRUE(hotkeys.Register(2, kControlShift, kF5));
    const auto holdHotKey = [this] {
        client_.Key(XK_Control_L, true);
        client_.Key(XK_Shift_L, true);
        client_.Key(XK_F5, true);
    };
    ASSERT_EQ(Fired(hotkeys, holdHotKey), std::vector<int>{2});
    focused.Pump();
    focused.Clear();

    client_.Tap(XK_a);
    client_.Tap(XK_b);
    client_.Sync();
    client_.Key(XK_F5, false);
    client_.Key(XK_Shift_L, false);
    client_.Key(XK_Control_L, false);
    client_.Sync();
    // Let the server deliver, then read what the window got.
    Fired(hotkeys, [] {});
    focused.Pump();
    const std::string a = std::to_string(client_.Keycode(XK_a));
    const std::string b = std::to_string(client_.Keycode(XK_b));
    const std::vector<std::string> keys = focused.KeysAndButtons();
    const std::vector<std::string> typed(keys.begin(),
                                         keys.begin() + std::min<std::ptrdiff_t>(4, keys.size()));
    EXPECT_EQ(typed, (std::vector<std::string>{"key+" + a, "key-" + a, "key+" + b, "key-" + b}));
}

TEST(HotkeysWithoutServer, RegisterFails) {
    setenv("DISPLAY", ":4998", 1);
    X11Hotkeys hotkeys([](int) {});
    EXPECT_EQ(hotkeys.EventFd(), -1);
    EXPECT_FALSE(hotkeys.Register(1, kControlShift, kF4));
    hotkeys.Dispatch();
    hotkeys.Unregister(1);
}

}  // namespace
}  // namespace olvane
