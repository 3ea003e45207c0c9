#include "LowLevelJournal.h"

namespace olvane::win32 {

HookHandle LowLevelJournal::Install(HookType type, HookProc proc, ModuleHandle) {
    const DWORD thread = GetCurrentThreadId();
    if (type != HookType::JournalRecord && type != HookType::JournalPlayback) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return 0;
    }
    const bool record = type == HookType::JournalRecord;
    if ((record && recordThread_ != 0) || (!record && playbackThread_ != 0)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return 0;
    }
    if (!input_.Watch(thread)) {
        return 0;
    }
    const bool started = record ? input_.StartRecording(proc, motion_) : playback_.Start(proc);
    if (!started) {
        const DWORD error = GetLastError();
        input_.Unwatch(thread);
        SetLastError(error);
        return 0;
    }
    (record ? recordThread_ : playbackThread_) = thread;
    return record ? RecordHandle() : PlaybackHandle();
}

bool LowLevelJournal::Remove(HookHandle hook) {
    if (hook == RecordHandle() && recordThread_ != 0) {
        input_.StopRecording();
        input_.Unwatch(recordThread_);
        recordThread_ = 0;
        return true;
    }
    if (hook == PlaybackHandle() && playbackThread_ != 0) {
        playback_.Stop();
        input_.Unwatch(playbackThread_);
        playbackThread_ = 0;
        return true;
    }
    return hook == RecordHandle() || hook == PlaybackHandle();
}

bool LowLevelJournal::CallNext(HookHandle hook, int, std::uintptr_t, std::intptr_t,
                               HookResult& result) {
    if (hook != RecordHandle() && hook != PlaybackHandle()) {
        return false;
    }
    // Nothing stands behind these hooks: the low-level hook that delivered the
    // input hands it on itself.
    result = 0;
    return true;
}

}  // namespace olvane::win32
