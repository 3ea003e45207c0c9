// olvane-cli record on a real X server: text typed into an editor window while
// it records comes back exactly when the recording is played into another; it
// ends at its stop key, after its duration or as a cancel, and writes what it
// has in every case; it waits for the keys that started it to be released.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "MessageKinds.h"
#include "OlvaneLib.h"
#include "TempFolder.h"
#include "live/CatWindow.h"
#include "live/CliProcess.h"

namespace olvane::cli::test {
namespace {

constexpr std::uint32_t kVkReturn = 0x0D;
constexpr std::uint32_t kVkPause = 0x13;
constexpr std::uint32_t kVkEscape = 0x1B;
constexpr std::uint32_t kVkF12 = 0x7B;

std::vector<OlvaneEventMsg> ReadMacro(const std::string& path) {
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    if (ReadMacroFile(path.c_str(), &events, &count) != 0) {
        return {};
    }
    std::vector<OlvaneEventMsg> macro(events, events + count);
    FreeMacroEvents(events);
    return macro;
}

bool HasKey(const std::vector<OlvaneEventMsg>& macro, std::uint32_t vk) {
    for (const OlvaneEventMsg& event : macro) {
        if (IsKeyMessage(event.message) && (event.paramL & 0xFF) == vk) {
            return true;
        }
    }
    return false;
}

bool HasMouse(const std::vector<OlvaneEventMsg>& macro) {
    for (const OlvaneEventMsg& event : macro) {
        if (IsMouseMessage(event.message)) {
            return true;
        }
    }
    return false;
}

// Plays the macro into an editor of its own and returns what arrived there.
std::string PlayedText(const std::string& macro, int lines = 1) {
    CatWindow editor;
    if (!editor.Ready()) {
        return "(no editor window)";
    }
    CliProcess play(Args({"play", "--quiet", macro}));
    if (play.Wait() != 0) {
        return "(play failed: " + play.Output() + ")";
    }
    return editor.Text(lines);
}

enum class End { Pause, StopKeyF12, Duration, CtrlEsc, Sigterm, CtrlCOnTerminal };

struct EndCase {
    const char* name;
    End end;
    bool toStdout;
    int status;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordEndTest : public ::testing::TestWithParam<EndCase> {
protected:
    olvane::test::TempFolder folder_;
};

INSTANTIATE_TEST_SUITE_P(Endings, RecordEndTest,
                         ::testing::Values(EndCase{"PauseKey", End::Pause, false, 0},
                                           EndCase{"PauseKeyToStdout", End::Pause, true, 0},
                                           EndCase{"OwnStopKey", End::StopKeyF12, false, 0},
                                           EndCase{"Duration", End::Duration, true, 0},
                                           EndCase{"CtrlEscape", End::CtrlEsc, false, 130},
                                           EndCase{"Sigterm", End::Sigterm, true, 130},
                                           EndCase{"CtrlCOnTerminal", End::CtrlCOnTerminal, false,
                                                   130}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(RecordEndTest, TypedTextIsRecordedAndPlaysBackTheSame) {
    const EndCase& c = GetParam();
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    const std::string file = folder_.File("typed.mac");
    CliSetup setup;
    setup.args = {"record", "--ignore-mouse"};
    if (c.end == End::StopKeyF12) {
        setup.args.insert(setup.args.end(), {"--stop-key", "F12"});
    }
    if (c.end == End::Duration) {
        setup.args.insert(setup.args.end(), {"--duration", "3"});
    }
    setup.args.push_back(c.toStdout ? "-" : file);
    setup.stdoutFile = c.toStdout ? file : "";
    const std::filesystem::path spool = folder_.File("tmp");
    std::filesystem::create_directory(spool);
    setup.environment = {"TMPDIR=" + spool.string()};
    CliProcess record(setup);
    // The live count is up once the recording runs.
    ASSERT_TRUE(record.WaitForOutputMatching("0 events, [0-9]+:[0-9]{2} \\(hold "))
        << record.Output();
    // Standard output's copy is where others cannot read the keystrokes.
    for (const auto& entry : std::filesystem::directory_iterator(spool)) {
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << entry.path();
    }
    EXPECT_EQ(std::filesystem::directory_iterator(spool) == std::filesystem::directory_iterator(),
              !c.toStdout);
    ASSERT_TRUE(Xdotool("type --delay 40 'hi there'"));
    ASSERT_TRUE(Xdotool("key Return"));
    ASSERT_EQ(editor.Text(), "hi there\n");  // typed live, as the user saw it
    switch (c.end) {
        case End::Pause:
            ASSERT_TRUE(Xdotool("key Pause"));
            break;
        case End::StopKeyF12:
            ASSERT_TRUE(Xdotool("key Pause"));  // an ordinary key now
            ASSERT_TRUE(Xdotool("key F12"));
            break;
        case End::Duration:
            break;
        case End::CtrlEsc:
            ASSERT_TRUE(Xdotool("key ctrl+Escape"));
            break;
        case End::Sigterm:
            record.Signal(SIGTERM);
            break;
        case End::CtrlCOnTerminal:
            record.TypeOnTerminal("\x03");
            break;
    }
    EXPECT_EQ(record.Wait(), c.status) << record.Output();
    EXPECT_TRUE(std::filesystem::is_empty(spool)) << "the copy is removed";
    const std::vector<OlvaneEventMsg> macro = ReadMacro(file);
    ASSERT_GE(macro.size(), 18u) << "8 letters, a space and Return, each down and up";
    EXPECT_FALSE(HasKey(macro, c.end == End::StopKeyF12 ? kVkF12 : kVkPause));
    EXPECT_EQ(HasKey(macro, kVkPause), c.end == End::StopKeyF12);
    EXPECT_FALSE(HasKey(macro, kVkEscape));
    EXPECT_EQ(PlayedText(file), "hi there\n");
}

// Control+C on the keyboard reaches the recording as presses before the
// terminal turns it into SIGINT: those two are left out, as the gesture that
// ended it, and a key the user holds meanwhile is kept.
TEST(RecordCommand, ControlCFromTheKeyboardIsLeftOutAndAHeldKeyKept) {
    olvane::test::TempFolder folder;
    const std::string file = folder.File("interrupted.mac");
    CliProcess record(Args({"record", "--ignore-mouse", file}));
    ASSERT_TRUE(record.WaitForOutputMatching("0 events, ")) << record.Output();
    ASSERT_TRUE(Xdotool("keydown Right"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Xdotool("keydown ctrl keydown c"));
    record.TypeOnTerminal("\x03");  // what the terminal makes of it
    EXPECT_EQ(record.Wait(), 130) << record.Output();
    ASSERT_TRUE(Xdotool("keyup c keyup ctrl keyup Right"));
    const std::vector<OlvaneEventMsg> macro = ReadMacro(file);
    EXPECT_TRUE(HasKey(macro, 0x27)) << "the held Right arrow";
    EXPECT_FALSE(HasKey(macro, 0x11)) << "Control";
    EXPECT_FALSE(HasKey(macro, 'C'));
}

TEST(RecordCommand, CountsEventsOnTheTerminalAndSaysWhereTheyWent) {
    olvane::test::TempFolder folder;
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    const std::string file = folder.File("counted.mac");
    CliProcess record(Args({"record", "-m", file}));
    ASSERT_TRUE(record.WaitForOutput("0 events")) << record.Output();
    ASSERT_TRUE(Xdotool("type --delay 30 abc"));
    ASSERT_TRUE(record.WaitForOutput("6 events")) << record.Output();
    ASSERT_TRUE(Xdotool("key Pause"));
    EXPECT_EQ(record.Wait(), 0);
    EXPECT_NE(record.Output().find("6 events written to " + file), std::string::npos)
        << record.Output();
}

struct MouseCase {
    const char* name;
    bool ignoreMouse;
};

void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordMouseTest : public ::testing::TestWithParam<MouseCase> {};

INSTANTIATE_TEST_SUITE_P(Mouse, RecordMouseTest,
                         ::testing::Values(MouseCase{"Kept", false}, MouseCase{"Ignored", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(RecordMouseTest, MouseEventsFollowTheOption) {
    olvane::test::TempFolder folder;
    const std::string file = folder.File("mouse.mac");
    std::vector<std::string> args = {"record", file};
    if (GetParam().ignoreMouse) {
        args.insert(args.begin() + 1, "--ignore-mouse");
    }
    CliProcess record(Args(args));
    ASSERT_TRUE(record.WaitForOutput("0 events")) << record.Output();
    ASSERT_TRUE(Xdotool("mousemove 300 300 sleep 0.05 mousemove 400 350 click 1"));
    ASSERT_TRUE(Xdotool("key a"));
    ASSERT_TRUE(Xdotool("key Pause"));
    EXPECT_EQ(record.Wait(), 0) << record.Output();
    const std::vector<OlvaneEventMsg> macro = ReadMacro(file);
    EXPECT_TRUE(HasKey(macro, 'A'));
    EXPECT_EQ(HasMouse(macro), !GetParam().ignoreMouse);
}

// The Enter that started the command is still down when it starts: its release
// must not become the first event of the macro.
TEST(RecordCommand, StartsOnlyOnceTheKeysAreReleased) {
    olvane::test::TempFolder folder;
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    const std::string file = folder.File("released.mac");
    ASSERT_TRUE(Xdotool("keydown Return"));
    CliProcess record(Args({"record", file}));
    ASSERT_TRUE(record.WaitForOutput("waiting until no key or mouse button is held down"))
        << record.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(Xdotool("keyup Return"));
    ASSERT_TRUE(record.WaitForOutputMatching("events, [0-9]+:[0-9]{2}")) << record.Output();
    ASSERT_TRUE(Xdotool("type --delay 30 ok"));
    ASSERT_TRUE(Xdotool("key Pause"));
    EXPECT_EQ(record.Wait(), 0) << record.Output();
    const std::vector<OlvaneEventMsg> macro = ReadMacro(file);
    EXPECT_FALSE(HasKey(macro, kVkReturn));
    ASSERT_EQ(macro.size(), 4u);
    EXPECT_EQ(macro.front().message, 0x0100u);
    EXPECT_EQ(macro.front().paramL & 0xFF, static_cast<std::uint32_t>('O'));
}

// A target that can no longer be written when the recording ends (its folder
// went meanwhile): the recording goes to the recovery folder, the message says
// where, and the status is a failure. One that cannot be written at the start
// is refused then (the program's cases).
TEST(RecordCommand, UnwritableTargetKeepsTheRecordingAndSaysWhere) {
    olvane::test::TempFolder folder;
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    const std::string gone = folder.File("gone-by-the-end");
    ASSERT_TRUE(std::filesystem::create_directory(gone));
    const std::string target = gone + "/macro.mac";
    CliSetup setup;
    setup.args = {"record", target};
    setup.environment = {"XDG_STATE_HOME=" + folder.File("state")};
    CliProcess record(setup);
    ASSERT_TRUE(record.WaitForOutput("0 events")) << record.Output();
    ASSERT_TRUE(std::filesystem::remove(gone));
    ASSERT_TRUE(Xdotool("type --delay 30 'kept safe'"));
    ASSERT_TRUE(Xdotool("key Return"));
    ASSERT_TRUE(Xdotool("key Pause"));
    EXPECT_EQ(record.Wait(), 1);
    const std::string said = record.Output();
    const std::string lead =
        "olvane-cli: " + target + ": cannot be written; the recording is kept in ";
    const std::size_t at = said.find(lead);
    ASSERT_NE(at, std::string::npos) << said;
    std::string kept = said.substr(at + lead.size());
    kept = kept.substr(0, kept.find_first_of("\r\n"));
    EXPECT_EQ(kept.rfind(folder.File("state"), 0), 0u) << kept;
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(PlayedText(kept), "kept safe\n");
}

}  // namespace
}  // namespace olvane::cli::test
