// olvane-cli against the peers it converts for, on a real X server: what the
// real cnee records converts to a macro that types the same text; the session
// files we write replay with the real cnee, its default way and with core
// events alone; the scripts we write type with the real xdotool what the
// macro types, on a US and on a German layout.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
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

// The same keys on both layouts: those of the US Y and Z, the quote, the
// slash, the semicolon, Shift with 7, 8 and 9, the backslash, and Enter.
constexpr const char* kKeysThatDiffer =
    "olvane-macro-text 1\n"
    "10 keydown Y\n10 keyup Y\n10 keydown Z\n10 keyup Z\n10 keydown Space\n10 keyup Space\n"
    "10 keydown Quote\n10 keyup Quote\n10 keydown Slash\n10 keyup Slash\n"
    "10 keydown Semicolon\n10 keyup Semicolon\n10 keydown Shift\n10 keydown 7\n10 keyup 7\n"
    "10 keydown 8\n10 keyup 8\n10 keyup Shift\n10 keydown Backslash\n10 keyup Backslash\n"
    "10 keydown Shift\n10 keydown 9\n10 keyup 9\n10 keyup Shift\n10 keydown Enter\n"
    "10 keyup Enter\n";

struct Layout {
    const char* name;
    const char* typed;  // what the keys type there
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

class ScriptLayoutTest : public PeerToolsTest, public ::testing::WithParamInterface<Layout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, ScriptLayoutTest,
                         ::testing::Values(Layout{"us", "yz '/;&*\\(\n"},
                                           Layout{"de", "zy \xC3\xA4-\xC3\xB6/(#)\n"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A script types what the macro types on the layout in use where it was
// written, with one process of the tool, and runs as it is.
TEST_P(ScriptLayoutTest, ScriptsWeWriteTypeWhatTheMacroTypes) {
    ASSERT_EQ(std::system(("setxkbmap " + std::string(GetParam().name)).c_str()), 0);
    // The editor's terminal takes typed characters as UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string text = folder_.File("keys.txt");
    const std::string macro = folder_.File("keys.mac");
    const std::string script = folder_.File("keys.sh");
    std::ofstream(text) << kKeysThatDiffer;
    ASSERT_EQ(RunCli({"build", text, "-o", macro}), 0);
    {
        CatWindow editor;
        ASSERT_TRUE(editor.Ready());
        ASSERT_EQ(RunCli({"play", macro}), 0);
        ASSERT_EQ(editor.Text(), GetParam().typed);
    }
    ASSERT_EQ(RunCli({"convert", macro, "-o", script}), 0);
    std::ifstream in(script);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written.find("\nxdotool"), written.rfind("\nxdotool")) << written;
    EXPECT_EQ(access(script.c_str(), X_OK), 0);
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    ASSERT_EQ(std::system(("sh " + script).c_str()), 0) << written;
    EXPECT_EQ(editor.Text(), GetParam().typed) << written;
}

// A text form's type line types its text on the layout in use where it is built.
TEST_P(ScriptLayoutTest, TypeLinesTypeTheirTextOnTheLayoutInUse) {
    ASSERT_EQ(std::system(("setxkbmap " + std::string(GetParam().name)).c_str()), 0);
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string text = folder_.File("typed.txt");
    const std::string macro = folder_.File("typed.mac");
    std::string typed = GetParam().typed;
    typed.pop_back();  // the newline, which a key line types
    std::string escaped;
    for (const char c : typed) {
        escaped += c == '\\' || c == '"' ? std::string("\\") + c : std::string(1, c);
    }
    std::ofstream(text) << "olvane-macro-text 1\n10 type \"" << escaped << "\"\n10 key Return\n";
    ASSERT_EQ(RunCli({"build", "--type-delay", "8", text, "-o", macro}), 0);
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    ASSERT_EQ(RunCli({"play", macro}), 0);
    EXPECT_EQ(editor.Text(), GetParam().typed);
}

// A script as people write it for the tool, run by the tool and converted to
// a macro that we play: the same text arrives.
TEST_F(PeerToolsTest, ScriptsPeopleWriteConvertToMacrosThatTypeTheSame) {
    const std::string script = folder_.File("hand.sh");
    const std::string macro = folder_.File("hand.mac");
    std::ofstream(script) << "#!/bin/sh\n"
                             "# typed by hand\n"
                             "xdotool type --delay 5 'Hello, World!'\n"
                             "sleep 0.05\n"
                             "xdotool key shift+a b Return keydown c keyup c sleep 0.02 \\\n"
                             "    key --delay 8 x+y KP_Enter\n";
    std::string typed;
    {
        CatWindow editor;
        ASSERT_TRUE(editor.Ready());
        ASSERT_EQ(std::system(("sh " + script).c_str()), 0);
        typed = editor.Text(2);
    }
    ASSERT_EQ(typed, "Hello, World!Ab\ncxy\n");
    ASSERT_EQ(RunCli({"convert", script, "-o", macro}), 0);
    CatWindow editor;
    ASSERT_TRUE(editor.Ready());
    ASSERT_EQ(RunCli({"play", macro}), 0);
    EXPECT_EQ(editor.Text(2), typed);
}

}  // namespace
}  // namespace olvane::cli::test
