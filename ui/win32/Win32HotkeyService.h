#pragma once

#include "UiContext.h"
#include "platform/HotkeyService.h"

namespace olvane::win32 {

// System-wide hot keys of the main window: a fired hot key arrives there as
// WM_HOTKEY with its id. Registrations are not released on destruction; the
// system drops them with the window.
class Win32HotkeyService final : public HotkeyService {
public:
    explicit Win32HotkeyService(const UiContext& shared) : context_(shared) {}

    bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) override;
    void Unregister(int id) override;

private:
    const UiContext& context_;
};

}  // namespace olvane::win32
