#pragma once
// Helpers of the tests that use Wine's desktop: a window with two edit boxes,
// message pumping, and xdotool run on the X server under the desktop.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace olvane::test {

// Retrieves and dispatches this thread's messages, which is what makes the
// hooks and the playback run, until `done` holds or timeoutMs has passed.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD ms);

// What the thread does while a command of RunOnDesktop runs: retrieves its
// messages, or only waits, as a thread busy with one message does, so that the
// input the command gives is left for later.
enum class WhileRunning { Pump, Wait };

// Runs a shell command on the Linux side (xdotool against the X server that
// Wine draws on) and pumps messages (or waits) until it has finished.
bool RunOnDesktop(const std::string& shellCommand, DWORD timeoutMs = 10000,
                  WhileRunning whileRunning = WhileRunning::Pump);

// Which of these virtual-key codes (keys or mouse buttons) the system has down
// now, in their order: "16 17 65"; empty when none.
std::string CodesDown(const std::vector<int>& codes);

// A top-level window with two edit boxes, in the foreground.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND Edit(int index) const { return edits_[index]; }
    std::string Text(int index) const;
    // Brings the window to the foreground with the keyboard focus in the box.
    bool Focus(int index);
    // The middle of a box, in screen pixels.
    POINT CentreOf(int index) const;
    // A point of the window's own below the boxes, in screen pixels, with room
    // around it: a click there opens no menu of a box.
    POINT FreeSpot() const;

private:
    HWND window_ = nullptr;
    HWND edits_[2] = {};
};

// A file name in a temporary folder of its own, removed with it by the destructor.
class TempFile {
public:
    explicit TempFile(const char* name) : path_(folder_.File(name)) {}
    const char* c_str() const { return path_.c_str(); }

private:
    TempFolder folder_;
    std::string path_;
};

}  // namespace olvane::test
