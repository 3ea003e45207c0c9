#pragma once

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
};

}  // namespace olvane::win32
