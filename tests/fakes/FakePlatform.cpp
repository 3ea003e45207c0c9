// Stands in for the platform layer chosen at build time: the sessions of a
// build that links this file reach the fake system instead of a real one.

#include "FakeEventLoop.h"
#include "FakeSystem.h"
#include "OlvaneLib.h"

namespace olvane {

Platform& SystemPlatform() {
    static Platform platform{fake::System(), fake::System(), fake::System()};
    return platform;
}

}  // namespace olvane

extern "C" {

// Work that a test posts to the fake's event loop is done here, from inside the
// program's own event loop, as the X11 layer does its work.
OLVANE_API int OlvaneEventFd(void) {
    return olvane::fake::EventLoop().Fd();
}
OLVANE_API void OlvaneDispatchEvents(void) {
    olvane::fake::EventLoop().Dispatch();
}

}  // extern "C"
