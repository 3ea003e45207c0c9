#include "CancelWatch.h"

namespace olvane::win32 {

bool CancelWatch::Add(DWORD threadId) {
    for (int i = 0; i < 2; ++i) {
        if (watchers[i] == 0) {
            watchers[i] = threadId;
            cancelSent[i] = false;
            return true;
        }
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
}

bool CancelWatch::Remove(DWORD threadId) {
    for (int i = 0; i < 2; ++i) {
        if (watchers[i] == threadId) {
            watchers[i] = 0;
            return true;
        }
    }
    return false;
}

bool CancelWatch::IsCancel(std::uint32_t virtualKey, const Modifiers& held, bool injected) {
    return virtualKey == VK_ESCAPE && held.control && !injected;
}

bool CancelWatch::Deliver() {
    for (int i = 0; i < 2; ++i) {
        if (watchers[i] == 0 || cancelSent[i]) {
            continue;
        }
        const bool alreadyPosted = i == 1 && watchers[0] == watchers[1] && cancelSent[0];
        cancelSent[i] =
            alreadyPosted || PostThreadMessageW(watchers[i], WM_CANCELJOURNAL, 0, 0) != 0;
    }
    return cancelSent[0] || cancelSent[1];
}

}  // namespace olvane::win32
