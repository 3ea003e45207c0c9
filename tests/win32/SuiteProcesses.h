#pragma once
// Programs of the test suite run beside a test under Wine, as a user's other
// programs run: started from beside the test program, their windows found and
// read across processes. Texts read from other windows are UTF-8.

#include <windows.h>

#include <functional>
#include <string>

namespace olvane::test {

// How long a test waits for another program to come to a state (a window, a
// text, its end) before it gives up. A wait ends as soon as the state holds,
// so this costs nothing when all is well; it is long enough for Wine on a
// machine with two cores that runs much else.
constexpr DWORD kPatienceMs = 30000;

// A program of the suite beside this one, by file name.
std::string SuiteProgramPath(const std::string& fileName);
// Starts the program with a command line after its name (UTF-8); hProcess is
// null when it did not start (hThread is closed).
PROCESS_INFORMATION StartProcess(const std::string& program, const std::string& arguments);
// A visible top-level window of another process that `matches`, within about
// timeoutMs; null otherwise.
HWND WaitForWindow(DWORD process, const std::function<bool(HWND)>& matches, DWORD timeoutMs);
// A visible top-level window of another process, found by class and caption
// within kPatienceMs; null otherwise.
HWND WaitForWindowOf(DWORD process, const char* className, const char* caption);
// WM_GETTEXT across processes (GetWindowText reads another process's
// controls as having none); a status bar answers it with its part 0.
std::string TextOfOther(HWND window);

// The user's editor (olvane_test_editor) in a process of its own, with its two
// boxes (ids 1 and 2, the first with the keyboard focus whenever it is
// active), in the foreground once it is up and ended with the test; Window()
// is null when it did not come up.
class Editor {
public:
    Editor(int x, int y, int width, int height);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    HWND Window() const { return window_; }
    HWND Box(int id) const { return GetDlgItem(window_, id); }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

}  // namespace olvane::test
