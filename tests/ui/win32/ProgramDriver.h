#pragma once
// The built program Olvane.exe driven from outside, as a user's tools would:
// started with a command line, its windows found and read across processes,
// clicks and keys given through xdotool on the X server beneath Wine. Texts
// read from other windows are UTF-8.

#include <windows.h>

#include <string>

#include "SuiteProcesses.h"

namespace olvane::win32::test {

// The suite's other programs, the editor among them (SuiteProcesses.h).
using olvane::test::Editor;
using olvane::test::kPatienceMs;
using olvane::test::StartProcess;
using olvane::test::SuiteProgramPath;
using olvane::test::TextOfOther;
using olvane::test::WaitForWindow;
using olvane::test::WaitForWindowOf;

// Olvane.exe beside this test program.
std::string ProgramPath();

// Starts Olvane.exe with a command line after its name (UTF-8); hProcess is
// null when it did not start.
PROCESS_INFORMATION StartProgram(const std::string& arguments);
// Starts Olvane without a command line, as it waits for its hot keys, with
// `macro` in its name box; its main window, or null.
HWND StartWaitingProgram(PROCESS_INFORMATION& process, const std::string& macro);

// Starts Olvane with a recording into `macro` from its command line and waits
// for its main window and its overlay, and for it to take input; both null
// when it did not come so far.
struct StartedRecording {
    HWND main = nullptr;
    HWND overlay = nullptr;
};
StartedRecording StartRecordingProgram(PROCESS_INFORMATION& process, const std::string& macro);

// The status overlay of another process: its visible window with the state
// label, within about timeoutMs; null otherwise.
HWND WaitForOverlayOf(DWORD process, DWORD timeoutMs = kPatienceMs);

// Whether the thread of another process's window takes its messages within
// kPatienceMs: it is then where its hook procedures are called. Wine sets a
// process's idle state once for good, so WaitForInputIdle is no such barrier.
bool TakesMessages(HWND window);

// Sets the text of another process's control.
void SetTextOfOther(HWND window, const std::string& text);
// Whether the status bar of `main` comes to show `text` within kPatienceMs.
bool WaitForStatus(HWND main, const std::string& text);
// Whether window comes to be the foreground window within kPatienceMs.
bool WaitForForeground(HWND window);
// Whether `box` comes to hold `text` within kPatienceMs.
bool WaitForText(HWND box, const std::string& text);

// Closes the main window and expects the program to end with 0 (it is ended
// by force when it does not end).
void CloseProgram(HWND main, PROCESS_INFORMATION& process);
// Whether the program ends by itself within kPatienceMs; ended by force when it does not.
bool WaitForProcessEnd(PROCESS_INFORMATION& process);

// Moves the pointer to the middle of a window and clicks there, as a user would.
bool ClickInto(HWND window);

// Ends an Olvane.exe that a failed test left running, so that the tests after
// it find its hot keys free and its windows gone.
class LeftoverEnder {
public:
    explicit LeftoverEnder(PROCESS_INFORMATION& watched) : process_(watched) {}
    ~LeftoverEnder();
    LeftoverEnder(const LeftoverEnder&) = delete;
    LeftoverEnder& operator=(const LeftoverEnder&) = delete;

private:
    PROCESS_INFORMATION& process_;
};

}  // namespace olvane::win32::test
