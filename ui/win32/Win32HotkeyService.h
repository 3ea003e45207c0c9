#pragma once

#include <windows.h>

#include "HotkeyService.h"

namespace olvane::win32 {

// System-wide hot keys of one window: a fired hot key arrives at that window as
// WM_HOTKEY with its id. Registrations are not released on destruction; the
// system drops them with the window.
class Win32HotkeyService final : public HotkeyService {
public:
    explicit Win32HotkeyService(HWND window) : window_(window) {}

    bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) override;
    void Unregister(int id) override;

private:
    HWND window_;
};

}  // namespace olvane::win32
