#pragma once

#include <windows.h>

namespace olvane::win32 {

// The module that holds this code (OlvaneLib.dll, or a program it is linked
// into), for window classes and for hooks that the system requires a module for.
HMODULE OwnModule();

}  // namespace olvane::win32
