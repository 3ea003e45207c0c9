// The platform of the X11 build, and the library's event-loop functions.

#include "OlvaneLib.h"
#include "X11Platform.h"

namespace olvane {

Platform& SystemPlatform() {
    x11::X11Platform& system = x11::X11Platform::Instance();
    static Platform platform{system, system, system};
    return platform;
}

}  // namespace olvane

extern "C" {

OLVANE_API int OlvaneEventFd(void) {
    try {
        return olvane::x11::X11Platform::Instance().EventFd();
    } catch (...) {
        return -1;
    }
}

OLVANE_API void OlvaneDispatchEvents(void) {
    try {
        olvane::x11::X11Platform::Instance().Dispatch();
    } catch (...) {
        // A callback that throws must not unwind into the caller's event loop.
    }
}

}  // extern "C"
