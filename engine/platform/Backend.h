#pragma once
// One way of reaching the system's input (X11, evdev, Win32). A build of the
// library holds every backend of its system family; BackendSelector picks one
// per process at its first use, and the sessions and the library's event-loop
// functions go through that one only.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform.h"

struct OlvaneLeftovers;

namespace olvane {

struct FoundLeftovers;

class Backend {
public:
    virtual ~Backend() = default;

    // What the sessions use: hooks, clock and key state.
    virtual Platform& SessionPlatform() = 0;
    // OlvaneEventFd: readable whenever a session has work; the same for the life
    // of the process. -1 where the system calls the hooks by itself.
    virtual int EventFd() = 0;
    // OlvaneDispatchEvents: does that work, never blocking.
    virtual void Dispatch() = 0;
    // Whether sessions still running when the process exits are ended as by
    // EndSessions (a recording is written, whatever the backend holds is let
    // go), when the process exits on the thread that first used the backend.
    virtual bool EndsSessionsAtExit() const = 0;
    // What the backend has to tell of the last session that started or failed
    // to start (GetLastSessionNotes): lines of text, each a device it could not
    // use with why and the fix, or input it left out. Empty by default.
    virtual std::string SessionNotes() const { return {}; }
};

// What the environment says about the desktop, for a backend's description.
struct DesktopFacts {
    std::string waylandDisplay;  // WAYLAND_DISPLAY; empty when unset
    std::string xDisplay;        // DISPLAY; empty when unset
};

// What a backend can and cannot do on that desktop, a sentence each.
struct BackendAbilities {
    std::string can;
    std::string cannot;
};

// Why a session would not start on a backend here and now; code 0 when it would.
struct BackendProblem {
    std::uint32_t code = 0;  // a result code (ResultCodes.h)
    std::string why;
};

// A backend as the selector knows it before it is made: its folder's one entry
// in its family's list (CompiledBackends).
struct BackendEntry {
    const char* name;  // "x11", "evdev", "win32": what OLVANE_BACKEND and --backend say
    // The process's one instance, made at the first call and never destroyed
    // before the process ends.
    Backend& (*instance)();
    // May ask the system (a display connection opened and closed again) but
    // keeps nothing.
    BackendProblem (*problem)();
    BackendAbilities (*abilities)(const DesktopFacts& facts);
    // Undoes what playbacks on this backend in processes that have ended left
    // behind (OlvaneReleaseLeftovers): releases what the ended records of
    // `found` name and is still held (anyHeld: whatever injected input holds),
    // sparing what its running records hold, adds to report's counts and
    // forgets the records it undid. 0, or the result code of why it could not.
    // Asks the system only when there is something to undo, and is called
    // whichever backend the process uses. Null for a backend whose playbacks
    // leave nothing behind.
    std::int32_t (*undoLeftovers)(const FoundLeftovers& found, bool anyHeld,
                                  OlvaneLeftovers& report);
};

// The backends of this build's system family, and where the selector reads
// the environment from.
struct BackendFamily {
    const BackendEntry* entries;
    std::size_t count;
    // The value of an environment variable, null when unset (std::getenv on a
    // real system; the fake system has an empty environment of its own).
    const char* (*environment)(const char* name);
};

// Defined by the family's list (engine/linux/, engine/win32/), and by the fake
// system that the tests link in its place.
const BackendFamily& CompiledBackends();

}  // namespace olvane
