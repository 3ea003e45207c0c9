// olvane-cli against the peers it converts for, on a real X server: what the
// real cnee records converts to a macro that types the same text, and the
// session files we write replay with the real cnee, its default way and with
// core events alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "live/CatWindow.h"
#include "live/CliProcess.h"
#include "live/CneeRecording.h"
#include "live/TypingMacro.h"

namespace olvane::cli::test {
namespace {

// olvane-cli with these arguments, off a terminal; its status, and its
// messages in output.
int RunCli(const std::vector<std::string>& args, std::string& output) {
    CliProcess cli(Args(args, false));
    const int status = cli.Wait();
    output = cli.Output();
    return status;
}

int RunCli(const std::vector<std::string>& args) {
    std::string output;
    const int status = RunCli(args, output);
    EXPECT_EQ(output, "") << "olvane-cli " << args.front();
    return status;
}

class PeerToolsTest : public ::testing::Test {
protected:
    olvane::test::TempFolder folder_;
};

TEST_F(PeerToolsTest, WhatCneeRecordsConvertsToAMacroThatTypesTheSameText) {
    const std::string session = folder_.File("typed.xns");
    const std::string macro = folder_.File("typed.mac");
    {
        CatWindow typedInto;
        ASSERT_TRUE(typedInto.Ready());
        CneeRecording cnee(session);
        ASSERT_TRUE(cnee.Ready());
        ASSERT_TRUE(Xdotool("type --delay 15 'Hello, World!'"));
        ASSERT_TRUE(Xdotool("key Return"));
        ASSERT_TRUE(cnee.Stop());
        ASSERT_EQ(typedInto.Text(), "Hello, World!\n");
    }
    ASSERT_EQ(RunCli({"convert", session, "-o", macro}), 0);
    CatWindow playedInto;
    ASSERT_TRUE(playedInto.Ready());
    ASSERT_EQ(RunCli({"play", macro}), 0);
    EXPECT_EQ(playedInto.Text(), "Hello, World!\n");
}

class CneeReplayTest : public PeerToolsTest, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Ways, CneeReplayTest, ::testing::Values("", "--force-core-replay"),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param[0] == 0 ? "AsXInputEvents"
                                                                       : "AsCoreEvents");
                         });

TEST_P(CneeReplayTest, SessionFilesWeWriteReplayTheText) {
    const std::string macro = folder_.File("typed.mac");
    const std::string session = folder_.File("typed.xns");
    ASSERT_TRUE(WriteMacro(macro, TypingMacro("hello world\n", 15)));
    ASSERT_EQ(RunCli({"convert", macro, "-o", session}), 0);
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    const std::string replay =
        std::string("cnee --replay ") + GetParam() + " --file " + session + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0);
    EXPECT_EQ(editor.Text(), "hello world\n");
}

}  // namespace
}  // namespace olvane::cli::test
