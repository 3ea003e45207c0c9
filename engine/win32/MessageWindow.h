#pragma once

#include <windows.h>

namespace olvane::win32 {

// A hidden message-only window on the calling thread, of a window class of the
// library's own that is registered with proc at its first use. Null, with the
// last error set, when the class or the window cannot be had.
HWND CreateMessageWindow(const wchar_t* windowClass, WNDPROC proc);

}  // namespace olvane::win32
