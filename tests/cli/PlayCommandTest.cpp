// olvane-cli play on a real X server: what it types arrives in an editor
// window exactly, never ahead of the pace asked for, pass after pass; it waits
// for the keys that started it to be released; a loop ends at Ctrl+Esc, Ctrl+C
// or SIGTERM with nothing left pressed.

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "live/CatWindow.h"
#include "live/CliProcess.h"
#include "live/TypingMacro.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
#include "support/TestClient.h"

namespace olvane::cli::test {
namespace {

using olvane::x11::test::EventLog;
using olvane::x11::test::LibraryLoop;
using olvane::x11::test::LoggedEvent;
using olvane::x11::test::TestClient;

class PlayCommandTest : public ::testing::Test {
protected:
    std::string Macro(const std::vector<OlvaneEventMsg>& macro, const std::string& name = "m.mac") {
        const std::string path = folder_.File(name);
        EXPECT_TRUE(WriteMacro(path, macro));
        return path;
    }

    olvane::test::TempFolder folder_;
};

struct TextCase {
    const char* name;
    std::vector<std::string> options;
    bool fromStdin;
    int passes;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayTextTest : public PlayCommandTest, public ::testing::WithParamInterface<TextCase> {};

INSTANTIATE_TEST_SUITE_P(
    Timings, PlayTextTest,
    ::testing::Values(TextCase{"AsRecorded", {}, false, 1},
                      TextCase{"FromStandardInput", {}, true, 1},
                      TextCase{"TwiceAsFast", {"--speed", "2"}, false, 1},
                      TextCase{"RepeatedTwice", {"--repeat", "2"}, false, 3},
                      TextCase{"FixedInterval", {"--interval", "3"}, false, 1},
                      TextCase{
                          "IntervalOnTopOfRecorded", {"-i", "3", "--add", "-s", "4"}, true, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlayTextTest, TypesTheTextExactlyAndSaysNothingOffATerminal) {
    const TextCase& c = GetParam();
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    const std::string macro = Macro(TypingMacro("hello world\n", 15));
    CliSetup setup;
    setup.args = {"play"};
    setup.args.insert(setup.args.end(), c.options.begin(), c.options.end());
    setup.args.push_back(c.fromStdin ? "-" : macro);
    setup.stdinFile = c.fromStdin ? macro : "";
    setup.terminal = false;
    CliProcess play(setup);
    EXPECT_EQ(play.Wait(), 0) << play.Output();
    std::string expected;
    for (int i = 0; i < c.passes; ++i) {
        expected += "hello world\n";
    }
    EXPECT_EQ(editor.Text(c.passes), expected);
    EXPECT_EQ(play.Output(), "");  // no progress line where nobody sees it redrawn
}

TEST_F(PlayCommandTest, ShowsEventPassAndTimesOnATerminal) {
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    CliProcess play(Args({"play", "--repeat", "1", Macro(TypingMacro("ab\n", 10))}));
    EXPECT_EQ(play.Wait(), 0) << play.Output();
    // However long it took, nothing is left once the last event of the last
    // pass is played.
    const std::string shown = play.Output();
    EXPECT_TRUE(std::regex_search(
        shown, std::regex("olvane-cli: play: event 6 of 6, pass 2 of 2, [0-9]+:[0-9]{2} "
                          "elapsed, 0:00 left")))
        << shown;
    EXPECT_EQ(editor.Text(2), "ab\nab\n");
}

// --window: the window whose name the pattern finds is activated and takes
// the text, though another had the keyboard.
TEST_F(PlayCommandTest, WindowOptionPlaysIntoTheWindowItNames) {
    CatWindow aimedAt;
    ASSERT_TRUE(aimedAt.Ready());
    CatWindow other;
    ASSERT_TRUE(other.Ready());
    ASSERT_TRUE(other.Focus());
    // A pattern, case aside, that only the first window's name matches.
    std::string pattern = aimedAt.Title();
    for (char& c : pattern) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    CliProcess play(
        Args({"play", "--window", "^" + pattern + "$", Macro(TypingMacro("aimed\n", 10))}, false));
    EXPECT_EQ(play.Wait(), 0) << play.Output();
    EXPECT_EQ(aimedAt.Text(), "aimed\n");
    EXPECT_EQ(other.Text(1, 300), "");
}

TEST_F(PlayCommandTest, WindowOptionFailsWhenNoSuchWindowComes) {
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    CliProcess play(Args({"play", "--window", "no window is called so", "--window-timeout", "0.3",
                          Macro(TypingMacro("x\n", 10))},
                         false));
    EXPECT_EQ(play.Wait(), 1);
    EXPECT_NE(play.Output().find("olvane-cli: --window: no window named like 'no window is called "
                                 "so' came within 0:00"),
              std::string::npos)
        << play.Output();
    EXPECT_EQ(editor.Text(1, 300), "");
}

TEST_F(PlayCommandTest, QuietShowsNothingOnATerminal) {
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    CliProcess play(Args({"play", "-q", Macro(TypingMacro("ab\n", 10))}));
    EXPECT_EQ(play.Wait(), 0);
    EXPECT_EQ(play.Output(), "");
    EXPECT_EQ(editor.Text(), "ab\n");
}

// Twice the speed: the same keys in the same order, and no gap shorter than
// half the recorded one by more than the player allows itself (a loaded
// machine may make any gap longer). That it halves the gaps is the engine's to
// show on its fake clock; that --speed 2 asks it to, PlaybackPlanTest's.
struct SpeedCase {
    const char* name;
    std::vector<std::string> rule;  // the options that choose how gaps are counted
    // How much shorter than the exact half a gap may be: the server stamps its
    // events to the millisecond, and by default the player makes up a lateness
    // of up to 10 ms in the gap after it.
    double allowanceMs;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayAtSpeedTest : public PlayCommandTest, public ::testing::WithParamInterface<SpeedCase> {};

INSTANTIATE_TEST_SUITE_P(Rules, PlayAtSpeedTest,
                         ::testing::Values(SpeedCase{"CatchingUp", {}, 11},
                                           SpeedCase{"NoCatchUp", {"--no-catch-up"}, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlayAtSpeedTest, SpeedTwoPlaysTheSameKeysNeverEarly) {
    const std::vector<OlvaneEventMsg> macro = TypingMacro("abcde", 300);
    const std::string path = Macro(macro);
    EventLog log;
    LibraryLoop loop;
    loop.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    loop.RunFor(100);
    log.Clear();
    std::vector<std::string> args = {"play", "--speed", "2", path};
    args.insert(args.end(), GetParam().rule.begin(), GetParam().rule.end());
    CliProcess play(Args(args, false));
    ASSERT_TRUE(loop.RunUntil([&] { return log.KeysAndButtons().size() >= 10; }, 10000));
    EXPECT_EQ(play.Wait(), 0) << play.Output();
    TestClient client;
    std::vector<std::string> expected;
    for (char c : std::string("abcde")) {
        const std::string keycode = std::to_string(client.Keycode(XK_a + (c - 'a')));
        expected.push_back("key+" + keycode);
        expected.push_back("key-" + keycode);
    }
    EXPECT_EQ(log.KeysAndButtons(), expected);
    std::vector<std::uint32_t> keyTimes;
    for (const LoggedEvent& event : log.Events()) {
        if (event.type == KeyPress || event.type == KeyRelease) {
            keyTimes.push_back(event.time);
        }
    }
    ASSERT_EQ(keyTimes.size(), macro.size());
    // A busy machine holds up some events at the server, which shortens the
    // gap after each: two gaps are forgiven beyond the allowance. Playing
    // early, or at a higher speed, shortens most of them.
    int shortGaps = 0;
    for (std::size_t i = 1; i < macro.size(); ++i) {
        const double recorded = macro[i].time - macro[i - 1].time;  // 20 or 280 ms
        const double played = keyTimes[i] - keyTimes[i - 1];
        if (played < recorded / 2 - GetParam().allowanceMs) {
            ++shortGaps;
            std::printf("gap before event %zu: %.0f ms on the server, %.0f ms recorded\n", i,
                        played, recorded);
        }
    }
    EXPECT_LE(shortGaps, 2);
}

enum class Stop { Term, CtrlCOnTerminal, CtrlEsc };

struct LoopCase {
    const char* name;
    Stop stop;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayLoopTest : public PlayCommandTest, public ::testing::WithParamInterface<LoopCase> {};

INSTANTIATE_TEST_SUITE_P(Stops, PlayLoopTest,
                         ::testing::Values(LoopCase{"Sigterm", Stop::Term},
                                           LoopCase{"CtrlC", Stop::CtrlCOnTerminal},
                                           LoopCase{"CtrlEscape", Stop::CtrlEsc}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlayLoopTest, EndsAsACancelWithNothingLeftPressed) {
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    // Shift goes down at once and stays down for most of each pass.
    const std::vector<OlvaneEventMsg> macro = {
        {0x0100, 0x10 | (0x2A << 8), 1, 5, 0},   {0x0100, 'X' | (0x2D << 8), 1, 30, 0},
        {0x0101, 'X' | (0x2D << 8), 1, 50, 0},   {0x0100, 'J' | (0x24 << 8), 1, 60, 0},
        {0x0101, 0x10 | (0x2A << 8), 1, 900, 0}, {0x0101, 'J' | (0x24 << 8), 1, 901, 0}};
    CliProcess play(Args({"play", "--loop", Macro(macro)}));
    // Its progress line says it is in the second pass, holding Shift and J.
    ASSERT_TRUE(play.WaitForOutput("event 4 of 6, pass 2")) << play.Output();
    TestClient client;
    switch (GetParam().stop) {
        case Stop::Term:
            play.Signal(SIGTERM);
            break;
        case Stop::CtrlCOnTerminal:
            play.TypeOnTerminal("\x03");
            break;
        case Stop::CtrlEsc:
            ASSERT_TRUE(Xdotool("key ctrl+Escape"));
            break;
    }
    EXPECT_EQ(play.Wait(), 130) << play.Output();
    client.Sync();
    EXPECT_EQ(client.KeysDown(), "");
    EXPECT_EQ(client.ButtonsDown(), 0u);
}

struct HeldCase {
    const char* name;
    bool noWait;
    const char* typed;
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayHeldKeyTest : public PlayCommandTest, public ::testing::WithParamInterface<HeldCase> {};

INSTANTIATE_TEST_SUITE_P(Waits, PlayHeldKeyTest,
                         ::testing::Values(HeldCase{"WaitsForTheRelease", false, "abc\n"},
                                           HeldCase{"NoWaitPlaysIntoIt", true, "ABC\n"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Shift is held as the command starts, like the Enter that started it: played
// while it is down, every letter would come out in capitals.
TEST_P(PlayHeldKeyTest, FirstEventComesAfterTheRelease) {
    const HeldCase& c = GetParam();
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    ASSERT_TRUE(Xdotool("keydown shift"));
    std::vector<std::string> args = {"play", Macro(TypingMacro("abc\n", 10))};
    if (c.noWait) {
        args.push_back("--no-wait");
        CliProcess play(Args(args));
        EXPECT_EQ(play.Wait(), 0) << play.Output();
        EXPECT_EQ(play.Output().find("waiting"), std::string::npos);
        ASSERT_TRUE(Xdotool("keyup shift"));
    } else {
        CliProcess play(Args(args));
        ASSERT_TRUE(play.WaitForOutput("waiting until no key or mouse button is held down"))
            << play.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(editor.Text(0).empty());
        ASSERT_TRUE(Xdotool("keyup shift"));
        EXPECT_EQ(play.Wait(), 0) << play.Output();
    }
    EXPECT_EQ(editor.Text(), c.typed);
}

}  // namespace
}  // namespace olvane::cli::test
