// Where a session started from Olvane's own window sends its input: to the
// window the user worked in before turning to Olvane, as a hot key pressed
// there would.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ProgramDriver.h"
#include "TempFolder.h"
#include "WindowScript.h"

namespace olvane::win32::test {
namespace {

// "Hello, World!" typed into an edit box of Wine and recorded by this layer.
const std::string kHelloMacro =
    std::string(OLVANE_TEST_DATA_DIR) + "/hello-recorded-on-windows.mac";

enum class Turn { ClickPlayback, ClickRecord, SwitchThenAltP };

struct TurnCase {
    const char* name;
    Turn turn;
};

// Olvane starts while one editor is in front; the user then works in a second
// one and turns to Olvane: a click on Playback or Record (which makes Olvane
// the active window), or a switch to its window and Alt+P. The session's
// input is meant for the second editor.
TEST(ProgramFocus, ASessionStartedInItsWindowGoesToTheWindowUsedBefore) {
    const olvane::test::TempFolder temp;
    const std::string recorded = temp.Path().string() + "\\clicked.mac";
    for (const TurnCase& c : {TurnCase{"a click on Playback", Turn::ClickPlayback},
                              TurnCase{"a click on Record", Turn::ClickRecord},
                              TurnCase{"a switch to Olvane and Alt+P", Turn::SwitchThenAltP}}) {
        SCOPED_TRACE(c.name);
        Editor used(0, 250, 400, 150);
        ASSERT_NE(used.Window(), nullptr);
        Editor atStart(0, 0, 400, 150);
        ASSERT_NE(atStart.Window(), nullptr);
        PROCESS_INFORMATION olvane{};
        const LeftoverEnder endsOlvane(olvane);
        HWND main =
            StartWaitingProgram(olvane, c.turn == Turn::ClickRecord ? recorded : kHelloMacro);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitForStatus(main, "Ready to record"));
        WaitForInputIdle(olvane.hProcess, 5000);

        ASSERT_TRUE(ClickInto(used.Box(1)));
        ASSERT_TRUE(RunShellCommand("xdotool type --delay 40 x", 20000));
        ASSERT_TRUE(WaitForText(used.Box(1), "x"));
        switch (c.turn) {
            case Turn::ClickPlayback:
                ASSERT_TRUE(ClickInto(GetDlgItem(main, 1005)));
                break;
            case Turn::ClickRecord:
                ASSERT_TRUE(ClickInto(GetDlgItem(main, 1014)));
                break;
            case Turn::SwitchThenAltP:
                SetForegroundWindow(main);
                for (int i = 0; i < 100 && GetForegroundWindow() != main; ++i) {
                    Sleep(20);
                }
                ASSERT_EQ(GetForegroundWindow(), main);
                ASSERT_TRUE(RunShellCommand("xdotool key alt+p", 20000));
                break;
        }
        if (c.turn == Turn::ClickRecord) {
            // Wine moves the X server's keyboard focus only with the window a
            // user clicks, so keys typed now would reach no window of Wine:
            // where the foreground went is what counts here.
            ASSERT_NE(WaitForOverlayOf(olvane.dwProcessId), nullptr);
            EXPECT_EQ(GetForegroundWindow(), used.Window());
        } else {
            EXPECT_TRUE(WaitForStatus(main, "Finished playback"));
            EXPECT_TRUE(WaitForText(used.Box(1), "xHello, World!"))
                << "the editor holds \"" << TextOfOther(used.Box(1)) << "\"";
        }
        EXPECT_EQ(TextOfOther(atStart.Box(1)), "");
        CloseProgram(main, olvane);
    }
}

}  // namespace
}  // namespace olvane::win32::test
