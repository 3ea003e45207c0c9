// Stands in for the platform layer chosen at build time: the sessions of a
// build that links this file reach the fake system instead of a real one.

#include "FakeSystem.h"
#include "OlvaneLib.h"

namespace olvane {

Platform& SystemPlatform() {
    static Platform platform{fake::System(), fake::System(), fake::System()};
    return platform;
}

}  // namespace olvane

extern "C" {

// The fake calls the hooks only from its drivers, so there is never anything
// waiting to be dispatched, as on a system that drives the hooks itself.
OLVANE_API int OlvaneEventFd(void) {
    return -1;
}
OLVANE_API void OlvaneDispatchEvents(void) {}

}  // extern "C"
