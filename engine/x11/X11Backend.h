#pragma once
// The X11 backend: X11Platform as the selector, the sessions and the library's
// event-loop functions see it.

#include "Backend.h"
#include "Platform.h"

namespace olvane::x11 {

class X11Backend final : public Backend {
public:
    static X11Backend& Instance();

    Platform& SessionPlatform() override { return platform_; }
    int EventFd() override;
    void Dispatch() override;
    bool EndsSessionsAtExit() const override { return true; }

private:
    X11Backend();

    Platform platform_;
};

// Its entry in the Linux list of backends.
const BackendEntry& X11BackendEntry();

}  // namespace olvane::x11
