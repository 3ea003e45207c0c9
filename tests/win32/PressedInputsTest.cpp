// What a playback leaves held down, and how it is let go.

#include <gtest/gtest.h>

#include "EventTranslation.h"
#include "PressedInputs.h"

namespace olvane::win32 {
namespace {

INPUT Played(std::uint32_t message, std::uint32_t paramL, std::uint32_t paramH = 1,
             std::uint32_t hwnd = 0) {
    INPUT input{};
    EXPECT_TRUE(
        InputForEvent({message, paramL, paramH, 0, hwnd}, VirtualDesk{0, 0, 100, 100}, input));
    return input;
}

TEST(PressedInputs, NothingHeldAfterBalancedPresses) {
    PressedInputs pressed;
    pressed.Note(Played(WM_KEYDOWN, 0x1E41));
    pressed.Note(Played(WM_LBUTTONDOWN, 5, 5));
    pressed.Note(Played(WM_KEYUP, 0x1E41));
    pressed.Note(Played(WM_LBUTTONUP, 5, 5));
    EXPECT_TRUE(pressed.Empty());
    EXPECT_TRUE(pressed.TakeReleases().empty());
}

TEST(PressedInputs, ReleasesHeldKeysInReverseOrderThenButtons) {
    PressedInputs pressed;
    pressed.Note(Played(WM_KEYDOWN, 0x2AA0));          // left Shift by scan code
    pressed.Note(Played(WM_KEYDOWN, 0x1DA3, 0x8001));  // right Control, extended
    pressed.Note(Played(WM_KEYDOWN, 0x1DA3, 0x8001));  // auto-repeat: still one key
    pressed.Note(Played(WM_KEYDOWN, 0x00B3, 0x8001));  // media key without scan code
    pressed.Note(Played(WM_RBUTTONDOWN, 1, 1));
    pressed.Note(Played(WM_XBUTTONDOWN, 1, 1, 2));
    pressed.Note(Played(WM_MOUSEMOVE, 1, 1));

    const std::vector<INPUT> releases = pressed.TakeReleases();
    ASSERT_EQ(releases.size(), 5u);
    EXPECT_EQ(releases[0].ki.wVk, 0xB3);
    EXPECT_EQ(releases[0].ki.dwFlags, KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY);
    EXPECT_EQ(releases[1].ki.wScan, 0x1D);
    EXPECT_EQ(releases[1].ki.wVk, VK_RCONTROL);
    EXPECT_EQ(releases[1].ki.dwFlags, KEYEVENTF_KEYUP | KEYEVENTF_SCANCODE | KEYEVENTF_EXTENDEDKEY);
    EXPECT_EQ(releases[2].ki.wScan, 0x2A);
    EXPECT_EQ(releases[2].ki.wVk, VK_LSHIFT);
    EXPECT_EQ(releases[2].ki.dwFlags, KEYEVENTF_KEYUP | KEYEVENTF_SCANCODE);
    EXPECT_EQ(releases[3].type, static_cast<DWORD>(INPUT_MOUSE));
    EXPECT_EQ(releases[3].mi.dwFlags, static_cast<DWORD>(MOUSEEVENTF_RIGHTUP));
    EXPECT_EQ(releases[4].mi.dwFlags, static_cast<DWORD>(MOUSEEVENTF_XUP));
    EXPECT_EQ(releases[4].mi.mouseData, static_cast<DWORD>(XBUTTON2));
    for (const INPUT& release : releases) {
        const ULONG_PTR tag =
            release.type == INPUT_KEYBOARD ? release.ki.dwExtraInfo : release.mi.dwExtraInfo;
        EXPECT_EQ(tag, kInjectedTag);
    }
    EXPECT_TRUE(pressed.Empty());
    EXPECT_TRUE(pressed.TakeReleases().empty());
}

TEST(PressedInputs, ExtendedAndPlainKeysOfOneScanCodeAreDistinct) {
    PressedInputs pressed;
    pressed.Note(Played(WM_KEYDOWN, 0x1D11));          // left Control
    pressed.Note(Played(WM_KEYDOWN, 0x1D11, 0x8001));  // right Control
    pressed.Note(Played(WM_KEYUP, 0x1D11));            // left released
    const std::vector<INPUT> releases = pressed.TakeReleases();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_NE(releases[0].ki.dwFlags & KEYEVENTF_EXTENDEDKEY, 0u);
}

}  // namespace
}  // namespace olvane::win32
