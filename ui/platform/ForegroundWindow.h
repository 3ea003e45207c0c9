#pragma once

#include "WindowHandle.h"

namespace olvane {

// The window that receives the user's keyboard input.
class ForegroundWindow {
public:
    virtual ~ForegroundWindow() = default;
    // kNoWindow when there is none (or it cannot be told).
    virtual WindowHandle Get() = 0;
    // Makes window the foreground window again; never given kNoWindow.
    // The result is not checked.
    virtual void Set(WindowHandle window) = 0;
};

}  // namespace olvane
