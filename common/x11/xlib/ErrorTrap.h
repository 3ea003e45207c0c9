#pragma once
// A scoped X error handler. Xlib's own handler ends the process on any protocol
// error, so every call on our connections runs inside one of these: errors
// reported on a connection of ours are counted here, others go on to the handler
// that was there before. A write to a server that has gone does not end the
// process with SIGPIPE either while a trap lives.

#include <X11/Xlib.h>

#include "BrokenPipeGuard.h"

namespace olvane::x11 {

class ErrorTrap {
public:
    ErrorTrap();
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Errors seen on `display` while this trap was the innermost one. Call
    // XSync first to collect the errors of requests already sent.
    int ErrorCount(Display* display) const { return display == lastDisplay_ ? count_ : 0; }

private:
    static int Handle(Display* display, XErrorEvent* error);

    BrokenPipeGuard pipeGuard_;
    XErrorHandler previous_;
    ErrorTrap* outer_;
    Display* lastDisplay_ = nullptr;
    int count_ = 0;
};

// Marks a connection as ours (its errors are trapped) or no longer ours.
void AdoptDisplay(Display* display);
void ReleaseDisplay(Display* display);
bool IsAdoptedDisplay(Display* display);

}  // namespace olvane::x11
