#pragma once
// Tells when the user's desktop goes from under the sessions: another desktop
// takes the input (the secure desktop of Ctrl+Alt+Del or of an elevation
// prompt, any desktop switch), or the session is locked or disconnected.
// Input played from then on would go into a lock screen or a password prompt,
// and none of the user's would be recorded. The system ends journal hooks
// there by itself; the low-level hooks and SendInput go on, so this watch ends
// their sessions as the system would, with a cancel.

#include <windows.h>

#include <functional>
#include <utility>

namespace olvane::win32 {

class DesktopWatch {
public:
    // onLeft runs on the watching thread, from its message retrieval, each time
    // the desktop goes.
    explicit DesktopWatch(std::function<void()> onLeft) : onLeft_(std::move(onLeft)) {}
    ~DesktopWatch() { Stop(); }
    DesktopWatch(const DesktopWatch&) = delete;
    DesktopWatch& operator=(const DesktopWatch&) = delete;

    // Watches from the calling thread: an event hook for desktop switches and a
    // message-only window that the system tells of the session's changes. One
    // watch per process. False, with the last error set, when either cannot be had.
    bool Start();
    void Stop();
    bool Watching() const { return window_ != nullptr; }

    // Whether a change of the session (WM_WTSSESSION_CHANGE's wParam) takes its
    // desktop from the user: a lock, or a disconnect of its console or remote link.
    static bool EndsSessions(WPARAM sessionChange);

    // The class of the watching window.
    static constexpr wchar_t kWindowClass[] = L"OlvaneDesktopWatch";

private:
    static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                    LONG child, DWORD thread, DWORD time);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Left();

    std::function<void()> onLeft_;
    HWINEVENTHOOK hook_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace olvane::win32
