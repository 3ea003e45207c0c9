#pragma once

#include "platform/ForegroundWindow.h"

namespace olvane::win32 {

// GetForegroundWindow / SetForegroundWindow.
class Win32ForegroundWindow final : public ForegroundWindow {
public:
    WindowHandle Get() override;
    void Set(WindowHandle window) override;
};

}  // namespace olvane::win32
