#include "LowLevelJournal.h"

namespace olvane::win32 {

HookHandle LowLevelJournal::Install(HookType type, HookProc proc, ModuleHandle) {
    const DWORD thread = GetCurrentThreadId();
    if (type != HookType::JournalRecord && type != HookType::JournalPlayback) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return 0;
    }
    const bool record = type == HookType::JournalRecord;
    if ((record && recordThread != 0) || (!record && playbackThread != 0)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return 0;
    }
    if (!input.Watch(thread)) {
        return 0;
    }
    const bool started = record ? input.StartRecording(proc) : playback.Start(proc);
    if (!started) {
        const DWORD error = GetLastError();
        input.Unwatch(thread);
        SetLastError(error);
        return 0;
    }
    (record ? recordThread : playbackThread) = thread;
    return record ? RecordHandle() : PlaybackHandle();
}

bool LowLevelJournal::Remove(HookHandle hook) {
    if (hook == RecordHandle() && recordThread != 0) {
        input.StopRecording();
        input.Unwatch(recordThread);
        recordThread = 0;
        return true;
    }
    if (hook == PlaybackHandle() && playbackThread != 0) {
        playback.Stop();
        input.Unwatch(playbackThread);
        playbackThread = 0;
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
