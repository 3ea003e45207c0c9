// The key state of the Windows layer: the thread's own, but for the stop key
// (Pause or another) while a recording runs, which follows the recorded input.

#include <gtest/gtest.h>

#include <windows.h>

#include "PauseKeySource.h"
#include "WindowsKeyState.h"

namespace olvane::win32 {
namespace {

struct FakePause final : PauseKeySource {
    bool recording = false;
    bool down = false;
    int key = VK_PAUSE;  // the one key the recorded input holds, when down
    bool Recording() const override { return recording; }
    bool KeyDown(int virtualKey) const override { return down && virtualKey == key; }
};

class WindowsKeyStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(GetKeyboardState(saved_), 0); }
    void TearDown() override { SetKeyboardState(saved_); }

    BYTE saved_[256] = {};
    FakePause pause_;
    WindowsKeyState keys_{pause_};
};

TEST_F(WindowsKeyStateTest, TableWrittenIsTheThreadsKeyState) {
    std::uint8_t table[256] = {};
    ASSERT_TRUE(keys_.ReadKeyboardState(table));
    table[VK_SHIFT] = 0x80;
    table[VK_CONTROL] = 0x81;
    table[VK_MENU] = 0;
    table[VK_CAPITAL] = 0x01;
    ASSERT_TRUE(keys_.WriteKeyboardState(table));
    EXPECT_LT(keys_.KeyStateOf(VK_SHIFT), 0);
    EXPECT_LT(keys_.KeyStateOf(VK_CONTROL), 0);
    EXPECT_EQ(keys_.KeyStateOf(VK_CONTROL) & 1, 1);
    EXPECT_GE(keys_.KeyStateOf(VK_MENU), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);

    std::uint8_t back[256] = {};
    ASSERT_TRUE(keys_.ReadKeyboardState(back));
    EXPECT_EQ(back[VK_SHIFT] & 0x80, 0x80);
    EXPECT_EQ(back[VK_CONTROL], 0x81);
    EXPECT_EQ(back[VK_MENU] & 0x80, 0);
}

TEST_F(WindowsKeyStateTest, PauseFollowsTheRecordedInputWhileRecording) {
    BYTE table[256] = {};
    GetKeyboardState(table);
    table[VK_PAUSE] = 0x80;  // the thread believes Pause is down
    SetKeyboardState(table);

    pause_.recording = true;
    pause_.down = false;
    EXPECT_GE(keys_.KeyStateOf(VK_PAUSE), 0);
    pause_.down = true;
    EXPECT_LT(keys_.KeyStateOf(VK_PAUSE), 0);

    pause_.recording = false;
    pause_.down = false;
    EXPECT_LT(keys_.KeyStateOf(VK_PAUSE), 0) << "without a recording, the thread's state counts";
}

// A recording with its own stop key: that key follows the recorded input
// too, and the thread's belief about it counts for nothing.
TEST_F(WindowsKeyStateTest, AnyStopKeyFollowsTheRecordedInputWhileRecording) {
    BYTE table[256] = {};
    GetKeyboardState(table);
    table[VK_F12] = 0x80;
    table[VK_PAUSE] = 0x80;
    SetKeyboardState(table);

    pause_.recording = true;
    pause_.key = VK_F12;
    pause_.down = false;
    EXPECT_GE(keys_.KeyStateOf(VK_F12), 0);
    pause_.down = true;
    EXPECT_LT(keys_.KeyStateOf(VK_F12), 0);
    EXPECT_GE(keys_.KeyStateOf(VK_PAUSE), 0) << "Pause is an ordinary key then";
}

}  // namespace
}  // namespace olvane::win32
