#pragma once
// Drives modal windows from inside their own loops: the test thread is blocked
// in DialogBox, so the steps run from a thread timer that its loop dispatches.

#include <windows.h>

#include <functional>
#include <string>

namespace olvane::win32::test {

// Runs step(window) once, from this thread's message loop, as soon as a
// visible top-level window of this thread is found by the finder. A step may
// itself open modal loops (press a button that shows a message box); other
// scripts keep running inside them.
class WindowScript {
public:
    using Finder = std::function<HWND()>;
    using Step = std::function<void(HWND)>;

    WindowScript(Finder finder, Step step);
    ~WindowScript();
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    bool Ran() const { return state_ != Waiting; }

private:
    enum State { Waiting, Running, Done };
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Poll();

    Finder finder_;
    Step step_;
    State state_ = Waiting;
    UINT_PTR timer_ = 0;
};

// Finders.
std::function<HWND()> ByCaption(std::string caption);
// The status overlay: the one visible window of this thread with label 1035.
HWND FindOverlay();

// Closes every visible window of this thread after timeoutMs unless disarmed,
// so that a script that never ran fails its test instead of hanging the suite.
class Watchdog {
public:
    explicit Watchdog(DWORD timeoutMs);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    bool Fired() const { return fired_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR timer_ = 0;
    bool fired_ = false;
};

// Runs a shell command on the Linux side (Wine starts Linux programs) and
// waits for it, pumping this thread's messages; true when it exited with 0.
bool RunShellCommand(const std::string& command, DWORD timeoutMs);

// Takes a picture of the whole X screen into $OLVANE_SCREENSHOT_DIR/name.png
// when that variable is set (Wine runs the Unix program); nothing otherwise.
void Screenshot(const std::string& name);

// Pumps this thread's messages for about ms milliseconds.
void PumpMessages(DWORD ms);

}  // namespace olvane::win32::test
