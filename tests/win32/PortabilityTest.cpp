// Macros recorded on the other platform play the same keys here. Both files
// hold "Hello, World!" typed by xdotool: one recorded by the X11 layer, one by
// this layer under Wine. And relative macros turn the same counts: each holds
// Throws(60) with a right click among them, recorded in relative mode, on Xvfb
// from XTEST's relative motion and under Wine from SendInput's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Desktop.h"
#include "MotionThrows.h"
#include "OlvaneLib.h"
#include "RawInputLog.h"

namespace olvane::test {
namespace {

// The keys that reach the edit box: code, scan code and direction.
struct ArrivedKey {
    WPARAM vk;
    UINT scan;
    bool down;
    bool operator==(const ArrivedKey&) const = default;
};
std::vector<ArrivedKey> arrived;
WNDPROC editProc = nullptr;

LRESULT CALLBACK LoggingEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        arrived.push_back(
            {wParam, static_cast<UINT>((lParam >> 16) & 0xFF), message == WM_KEYDOWN});
    }
    return CallWindowProcW(editProc, window, message, wParam, lParam);
}

int finishedCalls = 0;

std::string DataFile(const char* name) {
    return std::string(OLVANE_TEST_DATA_DIR) + "/" + name;
}

struct Played {
    std::string text;
    std::vector<ArrivedKey> keys;
};

Played PlayInto(const std::string& path) {
    TestWindow window;
    EXPECT_TRUE(window.Focus(0));
    arrived.clear();
    editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window.Edit(0), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoggingEditProc)));
    finishedCalls = 0;
    // Own speed: what is compared is what arrives, not how fast it was typed.
    EXPECT_EQ(PlaybackFrom(
                  path.c_str(), OlvanePlaybackOptions{false, false, 5, 0}, [] { ++finishedCalls; },
                  nullptr),
              0)
        << path;
    EXPECT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 10000)) << path;
    PumpFor(150);
    return Played{window.Text(0), arrived};
}

TEST(Portability, MacrosRecordedOnX11AndOnWindowsPlayTheSameKeys) {
    const Played fromX11 = PlayInto(DataFile("hello-recorded-on-x11.mac"));
    const Played fromWindows = PlayInto(DataFile("hello-recorded-on-windows.mac"));
    EXPECT_EQ(fromX11.text, "Hello, World!");
    EXPECT_EQ(fromWindows.text, "Hello, World!");
    // 13 characters, three of them shifted: every press and release arrives.
    EXPECT_EQ(fromX11.keys.size(), 32u);
    EXPECT_TRUE(fromX11.keys == fromWindows.keys);
    EXPECT_EQ(fromX11.keys.front(), (ArrivedKey{VK_SHIFT, 0x2A, true}));
}

struct Turned {
    std::vector<Motion> moves;
    std::vector<USHORT> buttons;
};

Turned TurnBy(const std::string& path) {
    NoAcceleration acceleration;
    EXPECT_TRUE(acceleration.Off());
    TestWindow window;
    EXPECT_TRUE(window.Focus(0));
    // The click lands on the window, which keeps the foreground that Wine
    // hands raw input out by, beside its boxes, whose menus a right click
    // would open: the motion before it stays there.
    const POINT start = window.FreeSpot();
    EXPECT_TRUE(SetCursorPos(start.x, start.y));
    PumpFor(50);
    RawInputLog game;
    EXPECT_TRUE(game.Registered());
    finishedCalls = 0;
    EXPECT_EQ(PlaybackFrom(
                  path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, [] { ++finishedCalls; },
                  nullptr),
              0)
        << path;
    EXPECT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 10000)) << path;
    PumpFor(100);
    return Turned{game.Moves(), game.Buttons()};
}

TEST(Portability, RelativeMacrosRecordedOnX11AndOnWindowsTurnTheSameCounts) {
    const std::vector<Motion> throws = Throws(60);
    const std::vector<USHORT> click = {RI_MOUSE_RIGHT_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_UP};
    for (const char* name : {"relative-recorded-on-x11.mac", "relative-recorded-on-windows.mac"}) {
        SCOPED_TRACE(name);
        const Turned turned = TurnBy(DataFile(name));
        EXPECT_EQ(turned.moves, throws);
        EXPECT_EQ(Sum(turned.moves), Sum(throws));
        EXPECT_EQ(turned.buttons, click);
    }
}

}  // namespace
}  // namespace olvane::test
