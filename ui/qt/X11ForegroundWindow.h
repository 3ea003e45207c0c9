#pragma once

#include "platform/ForegroundWindow.h"

namespace olvane {

// The window with the keyboard focus on the X server: the window manager's
// active window where one runs (_NET_ACTIVE_WINDOW), the input focus otherwise.
class X11ForegroundWindow final : public ForegroundWindow {
public:
    WindowHandle Get() override;
    // Asks the window manager to activate window, or gives it the input focus
    // when none runs. The program's own minimised windows are left minimised.
    void Set(WindowHandle window) override;
};

}  // namespace olvane
