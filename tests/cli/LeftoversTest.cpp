// A playback killed with SIGKILL cannot let go of what it holds: on a real X
// server the keys and buttons stay down and the held letter's auto-repeat off.
// The next start of olvane-cli or of the program, or `olvane-cli release`,
// lets them go and turns the repeat back on, and leaves alone a key that a
// person holds and what another running playback holds.

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "TestEnvironment.h"
#include "live/CliProcess.h"
#include "live/TypingMacro.h"
#include "support/EventLog.h"
#include "support/TestClient.h"

namespace olvane::cli::test {
namespace {

using olvane::x11::test::EventLog;
using olvane::x11::test::TestClient;

constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;

OlvaneEventMsg Key(std::uint32_t message, std::uint8_t vk, std::uint8_t scan, std::uint32_t time) {
    return OlvaneEventMsg{message, vk | (std::uint32_t{scan} << 8), 1, time, 0};
}

OlvaneEventMsg Mouse(std::uint32_t message, std::uint32_t time) {
    return OlvaneEventMsg{message, 300, 300, time, 0};
}

// Shift, Control, Alt, a letter and three buttons held down, then a long
// while before they would be let go.
std::vector<OlvaneEventMsg> HoldingMacro() {
    return {
        Key(kWmKeyDown, 0x10, 0x2A, 10),
        Key(kWmKeyDown, 0x11, 0x1D, 20),
        Key(kWmKeyDown, 0x12, 0x38, 30),
        Key(kWmKeyDown, 'A', 0x1E, 40),
        Mouse(0x0201, 50),
        Mouse(0x0204, 60),
        Mouse(0x0207, 70),
        Mouse(0x0208, 60000),
        Mouse(0x0205, 60010),
        Mouse(0x0202, 60020),
        Key(kWmKeyUp, 'A', 0x1E, 60030),
        Key(kWmKeyUp, 0x12, 0x38, 60040),
        Key(kWmKeyUp, 0x11, 0x1D, 60050),
        Key(kWmKeyUp, 0x10, 0x2A, 60060),
    };
}

// Waits (a generous while at most) until `held` is true.
bool Eventually(const std::function<bool()>& held, int giveUpMs = 10000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    while (!held()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether the server repeats the key (AutoRepeat reads "on: 9 10 ...").
bool Repeats(TestClient& client, unsigned keycode) {
    std::istringstream words(client.AutoRepeat());
    std::string word;
    words >> word;
    while (words >> word) {
        if (word == std::to_string(keycode)) {
            return true;
        }
    }
    return false;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Shift, Control, Alt, the letter and the three buttons, as HeldDown says them.
constexpr const char* kAllHeld =
    "keycode 37, keycode 38, keycode 50, keycode 64, button 1, button 2, button 3";

enum class Program { Cli, Olvane };

struct KillCase {
    const char* name;
    Program killed;  // what plays the macro and is killed
    // What starts next, after the program's name.
    Program next;
    std::vector<std::string> nextArgs;
};

void PrintTo(const KillCase& row, std::ostream* out) {
    *out << row.name;
}

class LeftoversTest : public ::testing::Test {
protected:
    LeftoversTest() {
        // The process's state folder, private to the test.
        std::filesystem::permissions(runtime_.Path(), std::filesystem::perms::owner_all);
        environment_ = {"XDG_RUNTIME_DIR=" + runtime_.Path().string(),
                        "XDG_CONFIG_HOME=" + config_.Path().string()};
    }

    CliSetup Setup(Program program, std::vector<std::string> args) const {
        CliSetup setup = Args(std::move(args), false);
        setup.environment = environment_;
        if (program == Program::Olvane) {
            setup.program = OLVANE_PROGRAM_PATH;
            if (const auto relaxed =
                    olvane::test::WithoutStrictStringChecks(std::getenv("ASAN_OPTIONS"))) {
                setup.environment.push_back("ASAN_OPTIONS=" + *relaxed);
            }
        }
        return setup;
    }

    // Starts a playback of the holding macro, waits until the server holds
    // `held`, and kills it. True when all is held still after the kill.
    bool PlayAndKill(Program program, const std::string& held = kAllHeld) {
        const std::string macro = folder_.File("held.mac");
        if (!WriteMacro(macro, HoldingMacro())) {
            return false;
        }
        CliProcess player(program == Program::Cli
                              ? Setup(program, {"play", "--quiet", "--no-wait", macro})
                              : Setup(program, {macro, "/playback"}));
        if (!player.Started() || !Eventually([&] { return client_.HeldDown() == held; })) {
            ADD_FAILURE() << "held: " << client_.HeldDown() << "; " << player.Output();
            return false;
        }
        EXPECT_FALSE(Repeats(client_, a_)) << "the playback holds the letter with its repeat off";
        player.Signal(SIGKILL);
        EXPECT_EQ(player.Wait(), 128 + SIGKILL);
        // What a kill leaves, and what nothing else would ever release.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return client_.HeldDown() == held && !Repeats(client_, a_);
    }

    olvane::test::TempFolder folder_;
    olvane::test::TempFolder runtime_;
    olvane::test::TempFolder config_;
    std::vector<std::string> environment_;
    EventLog window_;  // takes the keys and clicks, and nothing comes of them
    TestClient client_;
    unsigned a_ = client_.Keycode(XK_a);
};

class AfterAKill : public LeftoversTest, public ::testing::WithParamInterface<KillCase> {};

INSTANTIATE_TEST_SUITE_P(
    Starts, AfterAKill,
    ::testing::Values(KillCase{"CliPlayThenRelease", Program::Cli, Program::Cli, {"release"}},
                      KillCase{"CliPlayThenCliPlay",
                               Program::Cli,
                               Program::Cli,
                               {"play", "--quiet", "--no-wait", "@idle"}},
                      KillCase{"ProgramThenProgram", Program::Olvane, Program::Olvane, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(AfterAKill, TheNextStartLetsGoOfWhatItLeftAndNothingElse) {
    if ((GetParam().killed == Program::Olvane || GetParam().next == Program::Olvane) &&
        std::string(OLVANE_PROGRAM_PATH).empty()) {
        GTEST_SKIP() << "built without the program";
    }
    ASSERT_TRUE(PlayAndKill(GetParam().killed));
    // A person holds a key on the keyboard meanwhile: it stays down.
    ASSERT_TRUE(client_.KeyByHand(XK_z, true));
    const std::string z = "keycode " + std::to_string(client_.Keycode(XK_z));

    std::vector<std::string> args = GetParam().nextArgs;
    for (std::string& arg : args) {
        if (arg == "@idle") {
            arg = folder_.File("idle.mac");
            ASSERT_TRUE(WriteMacro(arg, {Mouse(0x0200, 10)}));
        }
    }
    CliProcess next(Setup(GetParam().next, args));
    ASSERT_TRUE(next.Started());
    // The releases and the repeat's return reach the server in one go, in that order.
    EXPECT_TRUE(Eventually([&] { return client_.HeldDown() == z && Repeats(client_, a_); }))
        << client_.HeldDown() << "; " << client_.AutoRepeat();
    if (GetParam().next == Program::Olvane) {
        next.Signal(SIGTERM);
    }
    next.Wait();
    client_.KeyByHand(XK_z, false);
}

TEST_F(LeftoversTest, ReleaseSaysWhatItReleased) {
    ASSERT_TRUE(PlayAndKill(Program::Cli));
    const std::string out = folder_.File("release.out");
    CliSetup setup = Setup(Program::Cli, {"release"});
    setup.stdoutFile = out;
    CliProcess release(setup);
    EXPECT_EQ(release.Wait(), 0) << release.Output();
    EXPECT_EQ(client_.HeldDown(), "");
    EXPECT_EQ(ReadAll(out), "released 4 keys and 3 buttons; auto-repeat back on for 1 key\n");
    // Nothing left to do the second time.
    CliProcess again(setup);
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_EQ(ReadAll(out), "nothing to release\n");
}

// Two playbacks in two processes: the one still running keeps what it holds
// when the other's leftovers are released.
TEST_F(LeftoversTest, WhatARunningPlaybackHoldsIsLeftToIt) {
    const std::string shiftHeld = folder_.File("shift.mac");
    ASSERT_TRUE(WriteMacro(shiftHeld, {Key(kWmKeyDown, 0xA1, 0x36, 10),  // right Shift
                                       Key(kWmKeyUp, 0xA1, 0x36, 60000)}));
    CliProcess running(Setup(Program::Cli, {"play", "--quiet", "--no-wait", shiftHeld}));
    const std::string rightShift = "keycode " + std::to_string(client_.Keycode(XK_Shift_R));
    ASSERT_TRUE(Eventually([&] { return client_.HeldDown() == rightShift; }));
    ASSERT_TRUE(PlayAndKill(Program::Cli, "keycode 37, keycode 38, keycode 50, " + rightShift +
                                              ", keycode 64, button 1, button 2, button 3"));

    CliProcess release(Setup(Program::Cli, {"release"}));
    EXPECT_EQ(release.Wait(), 0) << release.Output();
    EXPECT_EQ(client_.HeldDown(), rightShift);
    EXPECT_TRUE(Repeats(client_, a_));
    running.Signal(SIGTERM);
    running.Wait();
    EXPECT_EQ(client_.HeldDown(), "");
}

// What else may be in the folder, named as a killed process's record: a pipe,
// a folder, a damaged file. Nothing of them is taken, the start neither
// hangs nor fails, and stderr says so.
TEST_F(LeftoversTest, EntriesThatAreNoRecordNeitherStopNorHangAStart) {
    const std::filesystem::path folder = runtime_.Path() / "olvane";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // Ids of no process: far above any this system hands out.
    std::filesystem::create_directory(folder / "4000000001-1.held");
    ASSERT_EQ(mkfifo((folder / "4000000002-1.held").c_str(), 0600), 0);
    {
        std::ofstream damaged(folder / "4000000003-1.held");
        damaged << "not a record";
    }
    const std::string idle = folder_.File("idle.mac");
    ASSERT_TRUE(WriteMacro(idle, {Mouse(0x0200, 10)}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"release"},
          std::vector<std::string>{"play", "--no-wait", "--quiet", idle}}) {
        CliProcess start(Setup(Program::Cli, args));
        EXPECT_EQ(start.Wait(10000), 0) << args[0] << ": " << start.Output();
        EXPECT_NE(start.Output().find("olvane-cli: warning: "), std::string::npos);
        EXPECT_NE(start.Output().find(" of " + folder.string() + " are no readable record"),
                  std::string::npos)
            << start.Output();
    }
    // The damaged file of no living process is gone; the rest is as it was.
    EXPECT_FALSE(std::filesystem::exists(folder / "4000000003-1.held"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "4000000001-1.held"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "4000000002-1.held"));
}

}  // namespace
}  // namespace olvane::cli::test
