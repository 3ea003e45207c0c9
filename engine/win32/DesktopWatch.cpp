#include "DesktopWatch.h"

#include <wtsapi32.h>

#include "MessageWindow.h"

namespace olvane::win32 {
namespace {

// The running watch: neither the event hook nor the window procedure carries
// a context of its own, and a process has one desktop.
DesktopWatch* running = nullptr;

}  // namespace

bool DesktopWatch::EndsSessions(WPARAM sessionChange) {
    return sessionChange == WTS_SESSION_LOCK || sessionChange == WTS_CONSOLE_DISCONNECT ||
           sessionChange == WTS_REMOTE_DISCONNECT;
}

bool DesktopWatch::Start() {
    if (Watching() || running != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    window_ = CreateMessageWindow(kWindowClass, &DesktopWatch::WindowProc);
    if (window_ == nullptr) {
        return false;
    }
    // Out of context: called from this thread's message retrieval, in any of its loops.
    hook_ = SetWinEventHook(EVENT_SYSTEM_DESKTOPSWITCH, EVENT_SYSTEM_DESKTOPSWITCH, nullptr,
                            &DesktopWatch::OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (hook_ == nullptr || !WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION)) {
        const DWORD error = GetLastError() != 0 ? GetLastError() : ERROR_INVALID_HANDLE;
        if (hook_ != nullptr) {
            UnhookWinEvent(hook_);
            hook_ = nullptr;
        }
        DestroyWindow(window_);
        window_ = nullptr;
        SetLastError(error);
        return false;
    }
    running = this;
    return true;
}

void DesktopWatch::Stop() {
    if (!Watching()) {
        return;
    }
    running = nullptr;
    WTSUnRegisterSessionNotification(window_);
    UnhookWinEvent(hook_);
    hook_ = nullptr;
    DestroyWindow(window_);
    window_ = nullptr;
}

void DesktopWatch::Left() {
    if (onLeft_) {
        onLeft_();
    }
}

void CALLBACK DesktopWatch::OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND, LONG, LONG, DWORD,
                                       DWORD) {
    if (running != nullptr && hook == running->hook_ && event == EVENT_SYSTEM_DESKTOPSWITCH) {
        try {
            running->Left();
        } catch (...) {
            // Nothing may leave a callback of the system.
        }
    }
}

LRESULT CALLBACK DesktopWatch::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WTSSESSION_CHANGE) {
        if (running != nullptr && window == running->window_ && EndsSessions(wParam)) {
            try {
                running->Left();
            } catch (...) {
            }
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace olvane::win32
