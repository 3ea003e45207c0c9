#include "Win32ForegroundWindow.h"

#include <windows.h>

namespace olvane::win32 {

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

Win32ForegroundWindow::Win32ForegroundWindow(UiContext& shared) : context_(shared) {
    HWND now = GetForegroundWindow();
    if (now != nullptr && !IsOwnWindow(now)) {
        context_.windowBefore = now;
    }
}

WindowHandle Win32ForegroundWindow::Get() {
    HWND foreground = GetForegroundWindow();
    if (foreground != nullptr && IsOwnWindow(foreground)) {
        HWND before = context_.windowBefore;
        foreground = before != nullptr && IsWindow(before) ? before : nullptr;
    }
    return reinterpret_cast<WindowHandle>(foreground);
}

void Win32ForegroundWindow::Set(WindowHandle window) {
    SetForegroundWindow(reinterpret_cast<HWND>(window));
}

}  // namespace olvane::win32
