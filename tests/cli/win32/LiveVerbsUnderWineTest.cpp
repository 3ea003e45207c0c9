// olvane-cli play and record under Wine: a console program running the
// library's message loop on its own thread, recording what xdotool types into
// a Win32 edit box and playing it back into another.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "Desktop.h"
#include "OlvaneLib.h"
#include "SuiteProcesses.h"

namespace olvane::test {
namespace {

struct WineCase {
    const char* name;
    const char* options;
    const char* ending;  // what xdotool does to end the recording
    int status;
};

void PrintTo(const WineCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveVerbsUnderWine : public ::testing::TestWithParam<WineCase> {
protected:
    TestWindow window_;
    TempFile macro_{"olvane-cli-wine-test.mac"};
};

INSTANTIATE_TEST_SUITE_P(
    Endings, LiveVerbsUnderWine,
    ::testing::Values(WineCase{"PauseKey", "", "xdotool key Pause", 0},
                      WineCase{"OwnStopKey", "--stop-key F12 ", "xdotool key Pause key F12", 0},
                      WineCase{"CtrlEscape", "", "xdotool key ctrl+Escape", 130}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(LiveVerbsUnderWine, RecordsTypedTextAndPlaysItBackTwiceAsFast) {
    const WineCase& c = GetParam();
    ASSERT_TRUE(window_.Focus(0));
    CliRun record(std::string("record --ignore-mouse ") + c.options + "\"" + macro_.c_str() + "\"");
    ASSERT_TRUE(record.Started());
    ASSERT_TRUE(record.WaitForErrors("recording into ")) << record.Errors();
    ASSERT_TRUE(
        RunOnDesktop("xdotool type --delay 40 'hi wine' && sleep 0.1 && " + std::string(c.ending)));
    EXPECT_EQ(record.Wait(), c.status) << record.Errors();
    EXPECT_EQ(window_.Text(0), "hi wine");
    const std::vector<OlvaneEventMsg> recorded = ReadBack(macro_.c_str());
    EXPECT_GE(recorded.size(), 14u);
    EXPECT_FALSE(HasKey(recorded, std::string(c.options).empty() ? VK_PAUSE : VK_F12));
    EXPECT_FALSE(HasKey(recorded, VK_ESCAPE));

    ASSERT_TRUE(window_.Focus(1));
    CliRun play(std::string("play --speed 2 \"") + macro_.c_str() + "\"");
    ASSERT_TRUE(play.Started());
    EXPECT_EQ(play.Wait(), 0) << play.Errors();
    PumpFor(100);
    EXPECT_EQ(window_.Text(1), "hi wine");
    EXPECT_EQ(play.Errors(), "");  // no progress line into a file
}

// play --window: the window whose title the pattern finds is brought to the
// foreground and takes the text, though another window had it.
TEST(LiveVerbsUnderWineWindow, PlaysIntoTheWindowItNames) {
    Editor editor(300, 300, 400, 200);
    ASSERT_NE(editor.Window(), nullptr);
    TestWindow other;
    ASSERT_TRUE(other.Focus(0));
    TempFile macro{"olvane-cli-wine-window.mac"};
    const std::vector<OlvaneEventMsg> events = {{WM_KEYDOWN, 'A' | (0x1E << 8), 1, 10, 0},
                                                {WM_KEYUP, 'A' | (0x1E << 8), 1, 20, 0},
                                                {WM_KEYDOWN, 'B' | (0x30 << 8), 1, 30, 0},
                                                {WM_KEYUP, 'B' | (0x30 << 8), 1, 40, 0}};
    ASSERT_EQ(WriteMacroFile(macro.c_str(), events.data(), 4), 0);
    CliRun play(std::string("play --window \"^olvane TEST editor$\" \"") + macro.c_str() + "\"");
    ASSERT_TRUE(play.Started());
    EXPECT_EQ(play.Wait(), 0) << play.Errors();
    ASSERT_TRUE(PumpUntil([&] { return TextOfOther(editor.Box(1)) == "ab"; }, 3000))
        << TextOfOther(editor.Box(1));
    EXPECT_EQ(GetForegroundWindow(), editor.Window());
    EXPECT_EQ(other.Text(0), "");
}

// How many records of playbacks the state folder holds.
int RecordsLeft() {
    char folder[MAX_PATH] = {};
    if (GetEnvironmentVariableA("LOCALAPPDATA", folder, MAX_PATH) == 0) {
        return -1;
    }
    WIN32_FIND_DATAA found{};
    HANDLE search =
        FindFirstFileA((std::string(folder) + "\\Olvane\\sessions\\*.held").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 0;
    do {
        ++count;
    } while (FindNextFileA(search, &found) != 0);
    FindClose(search);
    return count;
}

TEST(LiveVerbsUnderWineLoop, CtrlEscapeEndsALoopAsACancel) {
    TestWindow window;
    ASSERT_TRUE(window.Focus(0));
    TempFile macro{"olvane-cli-wine-loop.mac"};
    // 'a' typed every 200 ms, pass after pass.
    const std::vector<OlvaneEventMsg> events = {{WM_KEYDOWN, 'A' | (0x1E << 8), 1, 100, 0},
                                                {WM_KEYUP, 'A' | (0x1E << 8), 1, 200, 0}};
    ASSERT_EQ(WriteMacroFile(macro.c_str(), events.data(), 2), 0);
    CliRun play(std::string("play --loop \"") + macro.c_str() + "\"");
    ASSERT_TRUE(play.Started());
    ASSERT_TRUE(PumpUntil([&] { return window.Text(0).size() >= 2; }, 10000)) << play.Errors();
    ASSERT_TRUE(RunOnDesktop("xdotool key ctrl+Escape"));
    EXPECT_EQ(play.Wait(), 130) << play.Errors();
    EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0) << "nothing left pressed";
    EXPECT_EQ(RecordsLeft(), 0) << "a cancel left the record of what it held";
}

// A playback ended from outside while it holds Shift, Control, a letter and
// two buttons leaves them down; the next start lets go of them.
TEST(LiveVerbsUnderWineKill, AKilledPlaybacksKeysAreReleasedByTheNextStart) {
    TestWindow window;
    ASSERT_TRUE(window.Focus(0));
    const POINT at = window.CentreOf(0);
    const auto x = static_cast<std::uint32_t>(at.x);
    const auto y = static_cast<std::uint32_t>(at.y);
    TempFile macro{"olvane-cli-wine-kill.mac"};
    // The buttons first: Wine takes the key state from the X server's when a
    // click reaches one of its windows, and the X server knows nothing of
    // keys played through Wine, so keys held before a click come up there.
    const std::vector<OlvaneEventMsg> events = {
        {WM_LBUTTONDOWN, x, y, 10, 0},
        {WM_MBUTTONDOWN, x, y, 20, 0},
        {WM_KEYDOWN, VK_SHIFT | (0x2A << 8), 1, 30, 0},
        {WM_KEYDOWN, VK_CONTROL | (0x1D << 8), 1, 40, 0},
        {WM_KEYDOWN, 'A' | (0x1E << 8), 1, 50, 0},
        {WM_MBUTTONUP, x, y, 60000, 0},
        {WM_LBUTTONUP, x, y, 60010, 0},
        {WM_KEYUP, 'A' | (0x1E << 8), 1, 60020, 0},
        {WM_KEYUP, VK_CONTROL | (0x1D << 8), 1, 60030, 0},
        {WM_KEYUP, VK_SHIFT | (0x2A << 8), 1, 60040, 0},
    };
    ASSERT_EQ(
        WriteMacroFile(macro.c_str(), events.data(), static_cast<std::uint32_t>(events.size())), 0);
    const std::vector<int> codes = {VK_SHIFT, VK_CONTROL, 'A', VK_LBUTTON, VK_MBUTTON};
    const std::string all = "16 17 65 1 4";
    ASSERT_EQ(CodesDown(codes), "");
    {
        CliRun play(std::string("play --no-wait --quiet \"") + macro.c_str() + "\"");
        ASSERT_TRUE(play.Started());
        ASSERT_TRUE(PumpUntil([&] { return CodesDown(codes) == all; }, 10000))
            << CodesDown(codes) << "; " << play.Errors();
        play.Kill();
    }
    PumpFor(200);
    EXPECT_EQ(CodesDown(codes), all) << "a killed playback left nothing down";
    EXPECT_EQ(RecordsLeft(), 1);

    CliRun release("release");
    ASSERT_TRUE(release.Started());
    EXPECT_EQ(release.Wait(), 0) << release.Errors();
    PumpFor(200);
    EXPECT_EQ(CodesDown(codes), "");
    EXPECT_EQ(RecordsLeft(), 0);
}

}  // namespace
}  // namespace olvane::test
