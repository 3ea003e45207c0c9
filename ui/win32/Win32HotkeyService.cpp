#include "Win32HotkeyService.h"

namespace olvane::win32 {

bool Win32HotkeyService::Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) {
    // The stored modifiers are already RegisterHotKey's MOD_ALT/MOD_CONTROL/MOD_SHIFT.
    return RegisterHotKey(context_.mainWindow, id, modifiers, virtualKey) != FALSE;
}

void Win32HotkeyService::Unregister(int id) {
    UnregisterHotKey(context_.mainWindow, id);
}

}  // namespace olvane::win32
