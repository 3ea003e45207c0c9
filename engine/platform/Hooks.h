#pragma once

#include <cstdint>

#include "ErrorCodes.h"
#include "HookTypes.h"

namespace olvane {

// Installs and chains hook procedures, the way the system delivers input to a
// recording, takes played events from a playback and tells of a cancel.
//
// Contract for implementations:
// - Every hook procedure is called on the thread that installed it, from inside
//   that thread's message retrieval (or the library's dispatch function), never
//   from another thread and never re-entered by the platform for the same hook.
// - A JournalRecord hook gets HC_ACTION with an EVENTMSG* whose time is the
//   platform's tick (the same clock as Clock::TickCount).
// - A JournalPlayback hook is asked HC_GETNEXT until it returns a delay of 0,
//   waiting that many milliseconds between asks; then the event is played and
//   HC_SKIP is called once.
// - A GetMessage hook sees WM_CANCELJOURNAL when the system cancels journaling.
// - RemoveHook may be called from inside any hook procedure, also its own.
class Hooks {
public:
    virtual ~Hooks() = default;

    // Returns the new hook, or 0 on failure (LastError then says why).
    virtual HookHandle InstallHook(HookType type, HookProc proc, ModuleHandle module,
                                   std::uint32_t threadId) = 0;
    virtual void RemoveHook(HookHandle hook) = 0;
    // Hands a call on to the next hook in the chain and returns its result.
    virtual HookResult CallNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                                    std::intptr_t lParam) = 0;
    virtual std::uint32_t CurrentThreadId() = 0;
    // The calling thread's last error, read right after a failed InstallHook.
    virtual std::uint32_t LastError() = 0;
    // For a recording that is ended from outside its hook, right before its
    // hooks go: calls the JournalRecord hook now with the input that the system
    // has already taken in but not yet delivered, so that the user's last keys
    // are not lost; waits briefly at most. The hook may stop its session from
    // there (Pause held, a cancel). Input after this call may no longer reach
    // the hook. Does nothing without a JournalRecord hook, or when called from
    // inside a delivery to it.
    virtual void DeliverPendingInput() = 0;
    // How the JournalRecord hooks installed from now on receive the pointer's
    // movement; keys, buttons and wheels come as ever. 0 when the platform can
    // take it so (an installation may still fail with the code why not, where
    // only the installation can tell); otherwise that code, and the way stays
    // as it was. A platform that knows only positions refuses relative motion.
    virtual std::uint32_t RecordMotionAs(PointerMotion motion) {
        return motion == PointerMotion::Positions
                   ? 0
                   : static_cast<std::uint32_t>(kRelativeMotionUnavailable);
    }
};

}  // namespace olvane
