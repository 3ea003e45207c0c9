#include "Win32ForegroundWindow.h"

#include <windows.h>

namespace olvane::win32 {

WindowHandle Win32ForegroundWindow::Get() {
    return reinterpret_cast<WindowHandle>(GetForegroundWindow());
}

void Win32ForegroundWindow::Set(WindowHandle window) {
    SetForegroundWindow(reinterpret_cast<HWND>(window));
}

}  // namespace olvane::win32
