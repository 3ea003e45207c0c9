#pragma once
// The hook procedures installed on a Linux backend, which has no system chain
// of its own: kept in the order of their installation, each kind's rules of
// installation (as Windows sets them), and the cancel handed to the watches
// as a chain would call them.

#include <cstdint>
#include <optional>
#include <vector>

#include "HookTypes.h"

namespace olvane {

class HookList {
public:
    struct Hook {
        HookHandle handle;
        HookType type;
        HookProc proc;
    };

    // 0, or the code of why such a hook cannot be installed: none at all
    // without a procedure; a journal hook for every thread and one of a kind; a
    // GetMessage hook on the installing thread (`currentThread`) only, since a
    // system-wide one would need the other processes' threads.
    std::uint32_t CheckInstall(HookType type, HookProc proc, ModuleHandle module,
                               std::uint32_t threadId, std::uint32_t currentThread) const;
    HookHandle Add(HookType type, HookProc proc);
    // The kind of the hook removed; none when no hook has that handle.
    std::optional<HookType> Remove(HookHandle hook);
    const Hook* Find(HookType type) const;
    bool Empty() const { return hooks_.empty(); }
    // Hands WM_CANCELJOURNAL, stamped `time`, to every GetMessage hook, the one
    // installed last first; one that an earlier one's session removed is passed over.
    void DeliverCancel(std::uint32_t time);

private:
    std::vector<Hook> hooks_;
    HookHandle nextHandle_ = 1;
};

}  // namespace olvane
