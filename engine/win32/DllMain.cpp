// The library's entry point: it only keeps the module handle, which the system
// passes on every notification, for installing system-wide hooks.

#include <windows.h>

#include "Library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    olvane::Library().moduleHandle = instance;
    return TRUE;
}
