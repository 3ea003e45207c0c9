#pragma once

#include <windows.h>

namespace olvane::win32 {

// What every Win32 view and service needs to know of the program: the module
// that holds the templates and icon, and the main window that owns the other
// windows and receives the hot keys. The main window sets mainWindow while it
// exists, and windowBefore as it learns of it: the window of another program
// that was in front before the main window was last activated, where the user
// worked until then (null when none is known).
struct UiContext {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND windowBefore = nullptr;
};

}  // namespace olvane::win32
