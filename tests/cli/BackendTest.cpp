// The input backend from the shell, on a private X server: doctor says which
// one a session would use and that it would start; --backend and
// OLVANE_BACKEND choose it for real sessions; with X11 the only backend built,
// a Wayland session's variable changes nothing of what plays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "live/CatWindow.h"
#include "live/CliProcess.h"
#include "live/TypingMacro.h"

namespace olvane::cli::test {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BackendTest : public ::testing::Test {
protected:
    CliSetup Setup(std::vector<std::string> args, std::vector<std::string> environment) {
        CliSetup setup = Args(std::move(args), false);
        setup.stdoutFile = folder_.File("stdout.txt");
        setup.environment = {"OLVANE_BACKEND=", "WAYLAND_DISPLAY="};
        setup.environment.insert(setup.environment.end(), environment.begin(), environment.end());
        return setup;
    }

    olvane::test::TempFolder folder_;
};

TEST_F(BackendTest, DoctorSaysX11WouldStartOnThisDisplay) {
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ASSERT_FALSE(display.empty());
    CliProcess cli(Setup({"doctor"}, {}));
    EXPECT_EQ(cli.Wait(), 0) << cli.Output();
    EXPECT_EQ(cli.Output(), "");
    const std::string report = Contents(folder_.File("stdout.txt"));
#if defined(OLVANE_EVDEV_BACKEND_BUILT)
    // Beside evdev, it is the display that opening decides for X11.
    const std::string chosen =
        "no Wayland session, and the X display opens (DISPLAY is '" + display + "')";
#else
    const std::string chosen = "no Wayland session (WAYLAND_DISPLAY is not set)";
#endif
    EXPECT_EQ(report.rfind("backend: x11\nchosen: " + chosen + "\nready: yes\ncan: ", 0), 0u)
        << report;
    EXPECT_NE(report.find("X display " + display + ","), std::string::npos) << report;
}

// Played as a person would: the typed text arrives, through X11, whatever
// asks for it or whatever the Wayland variable says.
TEST_F(BackendTest, X11PlaysWhenAskedForAndUnderAWaylandVariable) {
    const std::string macro = folder_.File("typed.mac");
    ASSERT_TRUE(WriteMacro(macro, TypingMacro("hi\n", 10)));
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
    } cases[] = {
        {"--backend x11", {"--backend", "x11", "play", "--no-wait", macro}, {}},
        {"OLVANE_BACKEND=x11, a Wayland variable set",
         {"play", "--no-wait", macro},
         {"OLVANE_BACKEND=x11", "WAYLAND_DISPLAY=wayland-9"}},
#if !defined(OLVANE_EVDEV_BACKEND_BUILT)
        // X11 alone: the Wayland variable changes nothing.
        {"WAYLAND_DISPLAY set", {"play", "--no-wait", macro}, {"WAYLAND_DISPLAY=wayland-9"}},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatWindow editor;
        ASSERT_TRUE(editor.Ready());
        CliProcess cli(Setup(c.args, c.environment));
        EXPECT_EQ(cli.Wait(), 0) << cli.Output();
        EXPECT_EQ(editor.Text(1), "hi\n");
    }
}

// Asked for a backend the build lacks, a recording does not fall back to X11:
// it fails at once, saying why.
TEST_F(BackendTest, EvdevAskedForInAnX11OnlyBuildFailsClearly) {
#if defined(OLVANE_EVDEV_BACKEND_BUILT)
    GTEST_SKIP() << "this build has an evdev backend";
#endif
    CliProcess cli(
        Setup({"record", "--no-wait", folder_.File("out.mac")}, {"OLVANE_BACKEND=evdev"}));
    EXPECT_EQ(cli.Wait(), 1);
    EXPECT_NE(cli.Output().find(": the recording could not start: This build of Olvane has no "
                                "input backend of the name asked for"),
              std::string::npos)
        << cli.Output();
}

}  // namespace
}  // namespace olvane::cli::test
