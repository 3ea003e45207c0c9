// What the shell learns from play and record: 0 done, 1 failed with one line
// naming the file, 2 bad usage, 130 cancelled.

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "live/CatWindow.h"
#include "live/CliProcess.h"
#include "live/TypingMacro.h"
#include "support/PrivateXServer.h"

namespace olvane::cli::test {
namespace {

enum class Then { Nothing, Sigint, Sigterm, Sighup };

struct StatusCase {
    const char* name;
    std::vector<std::string> args;  // "@macro", "@garbage", "@missing" stand for files
    Then then;
    int status;
    const char* said;  // the start of stderr's first line; for a signal, a pattern
                       // of what its terminal shows once the verb is under way
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class LiveExitStatusTest : public ::testing::TestWithParam<StatusCase> {
protected:
    std::string Resolve(const std::string& arg) {
        if (arg == "@macro") {
            const std::string path = folder_.File("ok.mac");
            EXPECT_TRUE(WriteMacro(path, TypingMacro("z", 5)));
            return path;
        }
        if (arg == "@long") {
            const std::string path = folder_.File("long.mac");
            EXPECT_TRUE(WriteMacro(path, TypingMacro("z", 30000)));
            return path;
        }
        if (arg == "@empty") {
            const std::string path = folder_.File("empty.mac");
            EXPECT_TRUE(WriteMacro(path, {}));
            return path;
        }
        if (arg == "@garbage") {
            const std::string path = folder_.File("garbage.mac");
            std::ofstream(path) << "not a macro at all";
            return path;
        }
        if (arg == "@missing") {
            return folder_.File("missing.mac");
        }
        if (arg == "@out") {
            return folder_.File("out.mac");
        }
        return arg;
    }

    olvane::test::TempFolder folder_;
};

INSTANTIATE_TEST_SUITE_P(
    Statuses, LiveExitStatusTest,
    ::testing::Values(
        StatusCase{"PlayDone", {"play", "@macro"}, Then::Nothing, 0, ""},
        // Nothing to play is done at once, even in a loop.
        StatusCase{"PlayEmptyMacro", {"play", "--loop", "@empty"}, Then::Nothing, 0, ""},
        StatusCase{"PlayMissingFile", {"play", "@missing"}, Then::Nothing, 1, "olvane-cli: /"},
        StatusCase{"PlayNoMacro", {"play", "@garbage"}, Then::Nothing, 1, "olvane-cli: /"},
        StatusCase{"PlayNoFile", {"play"}, Then::Nothing, 2, "olvane-cli: play: no macro file"},
        StatusCase{"PlayTwoFiles",
                   {"play", "@macro", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: one macro file"},
        StatusCase{"SpeedTooHigh",
                   {"play", "--speed", "20.5", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --speed wants a number from 0.05 to 20"},
        StatusCase{"SpeedTooLow",
                   {"play", "-s", "0.01", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --speed wants"},
        StatusCase{"SpeedNotANumber",
                   {"play", "--speed=fast", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --speed wants"},
        StatusCase{"NegativeRepeat",
                   {"play", "--repeat", "-1", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --repeat wants"},
        StatusCase{"LoopAndRepeat",
                   {"play", "--loop", "-r", "2", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --loop and --repeat"},
        StatusCase{"AddWithoutInterval",
                   {"play", "--add", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --add needs --interval"},
        StatusCase{"SpeedWithPlainInterval",
                   {"play", "-s", "2", "-i", "10", "@macro"},
                   Then::Nothing,
                   2,
                   "olvane-cli: play: --speed scales"},
        StatusCase{
            "UnknownOption", {"play", "--fast", "@macro"}, Then::Nothing, 2, "olvane-cli: play: "},
        StatusCase{"PlayInterrupted",
                   {"play", "@long"},
                   Then::Sigint,
                   130,
                   "event 0 of 2, pass 1 of 1, [0-9]+:[0-9]{2} elapsed, 0:30 left"},
        StatusCase{"PlayTerminated",
                   {"play", "--loop", "@long"},
                   Then::Sigterm,
                   130,
                   "event 0 of 2, pass 1, "},
        StatusCase{"DelayInterrupted",
                   {"play", "--start-delay", "60", "@macro"},
                   Then::Sigint,
                   130,
                   "starting in 1:00"},
        StatusCase{
            "RecordNoFile", {"record"}, Then::Nothing, 2, "olvane-cli: record: no macro file"},
        StatusCase{"RecordUnknownStopKey",
                   {"record", "--stop-key", "Nope", "@out"},
                   Then::Nothing,
                   2,
                   "olvane-cli: record: --stop-key: unknown key 'Nope'"},
        StatusCase{"RecordZeroDuration",
                   {"record", "--duration", "0", "@out"},
                   Then::Nothing,
                   2,
                   "olvane-cli: record: --duration wants"},
        StatusCase{"RecordDuration", {"record", "--duration", "0.2", "@out"}, Then::Nothing, 0, ""},
        StatusCase{"RecordInterrupted", {"record", "@out"}, Then::Sigint, 130, "0 events"},
        StatusCase{"RecordTerminated", {"record", "@out"}, Then::Sigterm, 130, "0 events"},
        // Its terminal closed: the recording is kept all the same.
        StatusCase{"RecordHungUp", {"record", "@out"}, Then::Sighup, 130, "0 events"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(LiveExitStatusTest, ReturnsItsStatusWithOneLineOfReason) {
    const StatusCase& c = GetParam();
    CatWindow editor;  // whatever gets played lands here
    ASSERT_TRUE(editor.Ready());
    CliSetup setup;
    for (const std::string& arg : c.args) {
        setup.args.push_back(Resolve(arg));
    }
    // A signal must find the verb under way, its handlers in place: it runs on
    // a terminal then, where its status line shows how far it is.
    setup.terminal = c.then != Then::Nothing;
    CliProcess cli(setup);
    if (c.then != Then::Nothing) {
        ASSERT_TRUE(cli.WaitForOutputMatching(c.said)) << cli.Output();
        cli.Signal(c.then == Then::Sigint ? SIGINT : c.then == Then::Sigterm ? SIGTERM : SIGHUP);
    }
    EXPECT_EQ(cli.Wait(), c.status) << cli.Output();
    const std::string said = cli.Output();
    if (c.then == Then::Nothing && c.status == 0) {
        // A recording says once that it runs; a playback off a terminal nothing.
        EXPECT_EQ(said, c.args[0] == "record" ? "olvane-cli: record: recording into " +
                                                    setup.args.back() + "; hold Pause to end it\n"
                                              : "");
    } else if (c.then == Then::Nothing) {
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        if (c.status == 1) {
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
            EXPECT_NE(said.find(setup.args[1]), std::string::npos) << "names the file: " << said;
        }
    }
    if (c.args[0] == "record" && (c.status == 0 || c.status == 130)) {
        OlvaneEventMsg* events = nullptr;
        std::int32_t count = 0;
        EXPECT_EQ(ReadMacroFile(Resolve("@out").c_str(), &events, &count), 0)
            << "the recording is written";
        FreeMacroEvents(events);
    }
}

// A start that fails says what is wrong, in words. (Xvfb keeps its RECORD
// extension whatever it is told, so a server without one is the table's test.)
struct StartCase {
    const char* name;
    std::vector<std::string> lacking;  // extensions the server is started without
    const char* display;               // "@server" for that server's name; "" for none set
    std::vector<std::string> args;     // "@macro" stands for a macro to play
    const char* said;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartFailureTest : public ::testing::TestWithParam<StartCase> {
protected:
    olvane::test::TempFolder folder_;
};

INSTANTIATE_TEST_SUITE_P(
    Failures, StartFailureTest,
    ::testing::Values(
        StartCase{"RecordWithoutDisplay",
                  {},
                  "",
                  {"record", "@out"},
                  "the recording could not start: no X display: DISPLAY is not set"},
        StartCase{"PlayWithoutDisplay",
                  {},
                  "",
                  {"play", "--no-wait", "@macro"},
                  "the playback could not start: no X display: DISPLAY is not set"},
        StartCase{"RecordWithoutServer",
                  {},
                  ":59",
                  {"record", "@out"},
                  "the recording could not start: no X display: no X server answers at "
                  "DISPLAY ':59'"},
        StartCase{"PlayWithoutXtest",
                  {"XTEST"},
                  "@server",
                  {"play", "--no-wait", "@macro"},
                  "the playback could not start: the X server has no XTEST extension"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(StartFailureTest, SaysWhatIsWrong) {
    const StartCase& c = GetParam();
    olvane::x11::test::PrivateXServer server(c.lacking);
    ASSERT_FALSE(server.Name().empty());
    CliSetup setup;
    setup.terminal = false;
    for (const std::string& arg : c.args) {
        if (arg == "@macro") {
            const std::string path = folder_.File("m.mac");
            ASSERT_TRUE(WriteMacro(path, TypingMacro("z", 5)));
            setup.args.push_back(path);
        } else {
            setup.args.push_back(arg == "@out" ? folder_.File("out.mac") : arg);
        }
    }
    const std::string display = std::string(c.display) == "@server" ? server.Name() : c.display;
    setup.environment = {"DISPLAY=" + display, "OLVANE_BACKEND=x11"};
    CliProcess cli(setup);
    EXPECT_EQ(cli.Wait(), 1);
    EXPECT_NE(cli.Output().find(c.said), std::string::npos) << cli.Output();
    EXPECT_EQ(cli.Output().find("system error"), std::string::npos) << cli.Output();
}

}  // namespace
}  // namespace olvane::cli::test
