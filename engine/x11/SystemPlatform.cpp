// The platform of the X11 build, and the library's event-loop functions.

#include <cstdint>

#include "OlvaneLib.h"
#include "X11Platform.h"

namespace olvane {
namespace {

// A program may end while a session runs without ending it first: its window
// toolkit calls exit() when the X connection breaks, say. Static objects go in
// the reverse order of their making, and this one is made after the platform
// and the session slots, so it ends the sessions (a recording is written) while
// both are still there. Only on the sessions' own thread: from any other, the
// sessions may be running on theirs at this very moment.
class SessionsEndAtExit {
public:
    SessionsEndAtExit() : thread_(x11::X11Platform::Instance().CurrentThreadId()) {}
    ~SessionsEndAtExit() {
        if (x11::X11Platform::Instance().CurrentThreadId() == thread_) {
            EndSessions();
        }
    }
    SessionsEndAtExit(const SessionsEndAtExit&) = delete;
    SessionsEndAtExit& operator=(const SessionsEndAtExit&) = delete;

private:
    std::uint32_t thread_;
};

}  // namespace

Platform& SystemPlatform() {
    x11::X11Platform& system = x11::X11Platform::Instance();
    static Platform platform{system, system, system};
    // Asking for the outcome makes the slots' state, if it is not there yet.
    GetLastRecordingOutcome(nullptr, 0);
    static const SessionsEndAtExit endAtExit;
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
