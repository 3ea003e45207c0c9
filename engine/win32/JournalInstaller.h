#pragma once

#include "ErrorCodes.h"
#include "HookTypes.h"

namespace olvane::win32 {

// How the journal hooks of a session reach the system: everything else of the
// Windows layer is the same whichever installer the build uses.
class JournalInstaller {
public:
    virtual ~JournalInstaller() = default;
    // A JournalRecord or JournalPlayback hook for the calling thread's session;
    // 0, with the last error set, on failure.
    virtual HookHandle Install(HookType type, HookProc proc, ModuleHandle module) = 0;
    // False when the handle is none of this installer's.
    virtual bool Remove(HookHandle hook) = 0;
    virtual bool CallNext(HookHandle hook, int code, std::uintptr_t wParam, std::intptr_t lParam,
                          HookResult& result) = 0;
    // A JournalRecord hook is installed.
    virtual bool Recording() const = 0;
    // Hands the recording what the installer's own input waits with in the
    // thread's queue (the mouse's raw input reports), for DeliverPendingInput.
    virtual void DeliverQueuedInput() {}
    // Hooks::RecordMotionAs, for the JournalRecord hooks installed from now
    // on; an installer that records only positions refuses relative motion.
    virtual std::uint32_t RecordMotionAs(PointerMotion motion) {
        return motion == PointerMotion::Positions
                   ? 0
                   : static_cast<std::uint32_t>(kRelativeMotionUnavailable);
    }
};

}  // namespace olvane::win32
