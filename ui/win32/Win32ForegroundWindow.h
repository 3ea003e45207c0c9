#pragma once

#include "UiContext.h"
#include "platform/ForegroundWindow.h"

namespace olvane::win32 {

// GetForegroundWindow / SetForegroundWindow, with one difference: when the
// foreground window is one of the program's own (its main window, whose
// button has just been clicked), Get names the window the user worked in
// before that (UiContext::windowBefore). Handed "back" to the main window
// itself, the foreground would stay with a minimised window that sends a
// session's keys nowhere: Wine keeps the foreground there when the window is
// minimised, and Windows gives it back there when asked to.
class Win32ForegroundWindow final : public ForegroundWindow {
public:
    // Notes the window in front now, before the program has a window of its own.
    explicit Win32ForegroundWindow(UiContext& shared);

    WindowHandle Get() override;
    void Set(WindowHandle window) override;

private:
    UiContext& context_;
};

// Whether window belongs to this process.
bool IsOwnWindow(HWND window);

}  // namespace olvane::win32
