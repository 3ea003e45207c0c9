#include "CancelWatch.h"

namespace olvane::win32 {

bool CancelWatch::Add(DWORD threadId) {
    for (int i = 0; i < 2; ++i) {
        if (watchers_[i] == 0) {
            watchers_[i] = threadId;
            cancelSent_[i] = false;
            return true;
        }
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
}

bool CancelWatch::Remove(DWORD threadId) {
    for (int i = 0; i < 2; ++i) {
        if (watchers_[i] == threadId) {
            watchers_[i] = 0;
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
        if (watchers_[i] == 0 || cancelSent_[i]) {
            continue;
        }
        const bool alreadyPosted = i == 1 && watchers_[0] == watchers_[1] && cancelSent_[0];
        cancelSent_[i] =
            alreadyPosted || PostThreadMessageW(watchers_[i], WM_CANCELJOURNAL, 0, 0) != 0;
    }
    return cancelSent_[0] || cancelSent_[1];
}

}  // namespace olvane::win32
