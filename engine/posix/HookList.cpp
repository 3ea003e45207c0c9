#include "HookList.h"

#include <algorithm>

#include "ErrorCodes.h"

namespace olvane {

std::uint32_t HookList::CheckInstall(HookType type, HookProc proc, ModuleHandle module,
                                     std::uint32_t threadId, std::uint32_t currentThread) const {
    if (proc == nullptr) {
        return kErrorInvalidFilterProc;
    }
    switch (type) {
        case HookType::JournalRecord:
        case HookType::JournalPlayback:
            if (threadId != 0) {
                return kErrorGlobalOnlyHook;
            }
            return Find(type) != nullptr ? kErrorJournalHookSet : 0;
        case HookType::GetMsg:
            if (threadId == 0) {
                return module == nullptr ? kErrorHookNeedsHmod : kErrorNotSupported;
            }
            return threadId == currentThread ? 0 : kErrorInvalidParameter;
    }
    return kErrorInvalidHookFilter;
}

HookHandle HookList::Add(HookType type, HookProc proc) {
    const HookHandle handle = nextHandle_++;
    hooks_.push_back(Hook{handle, type, proc});
    return handle;
}

std::optional<HookType> HookList::Remove(HookHandle hook) {
    const auto found = std::find_if(hooks_.begin(), hooks_.end(),
                                    [hook](const Hook& entry) { return entry.handle == hook; });
    if (found == hooks_.end()) {
        return std::nullopt;
    }
    const HookType type = found->type;
    hooks_.erase(found);
    return type;
}

const HookList::Hook* HookList::Find(HookType type) const {
    const auto found = std::find_if(hooks_.begin(), hooks_.end(),
                                    [type](const Hook& entry) { return entry.type == type; });
    return found != hooks_.end() ? &*found : nullptr;
}

void HookList::DeliverCancel(std::uint32_t time) {
    std::vector<HookHandle> watches;
    for (auto entry = hooks_.rbegin(); entry != hooks_.rend(); ++entry) {
        if (entry->type == HookType::GetMsg) {
            watches.push_back(entry->handle);
        }
    }
    for (const HookHandle handle : watches) {
        const auto found = std::find_if(hooks_.begin(), hooks_.end(), [handle](const Hook& entry) {
            return entry.handle == handle;
        });
        if (found == hooks_.end()) {
            continue;  // removed by an earlier watch's session
        }
        MessageRecord message{nullptr, kWmCancelJournal, 0, 0, time, 0, 0};
        found->proc(kHcAction, kPmRemove, reinterpret_cast<std::intptr_t>(&message));
    }
}

}  // namespace olvane
