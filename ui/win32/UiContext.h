#pragma once

#include <windows.h>

namespace olvane::win32 {

// What every Win32 view and service needs to know of the program: the module
// that holds the templates and icon, and the main window that owns the other
// windows and receives the hot keys. The main window sets mainWindow while it
// exists.
struct UiContext {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
};

}  // namespace olvane::win32
