#include "Session.h"

#include "CPlaybackSession.h"
#include "CRecordingSession.h"
#include "Library.h"

namespace olvane {
namespace {

// "The hook procedure is not installed": for a platform that fails an
// installation without saying why, so that the failure is never read as success.
constexpr std::int32_t kErrorHookNotInstalled = 1431;

}  // namespace

Session::Session(Platform& platform_, const char* fileName_)
    : platform(platform_), moduleHandle(Library().moduleHandle), fileName(fileName_) {}

void Session::Stop() {
    if (journalHook != 0) {
        platform.hooks.RemoveHook(journalHook);
        journalHook = 0;
    }
    if (cancelWatchHook != 0) {
        platform.hooks.RemoveHook(cancelWatchHook);
        cancelWatchHook = 0;
    }
    Finish();
}

std::int32_t Session::InstallHooks(HookType journalType, HookProc journalProc) {
    Hooks& hooks = platform.hooks;
    journalHook = hooks.InstallHook(journalType, journalProc, moduleHandle, 0);
    std::uint32_t error = journalHook == 0 ? hooks.LastError() : 0;
    // Installed even when the journal hook failed, and then removed again by Stop.
    cancelWatchHook =
        hooks.InstallHook(HookType::GetMsg, CancelWatchProc, nullptr, hooks.CurrentThreadId());
    if (cancelWatchHook == 0 && error == 0) {
        error = hooks.LastError();
    }
    if (journalHook != 0 && cancelWatchHook != 0) {
        startTick = platform.clock.TickCount();
        return 0;
    }
    Stop();
    return error != 0 ? static_cast<std::int32_t>(error) : kErrorHookNotInstalled;
}

HookResult CancelWatchProc(int code, std::uintptr_t wParam, std::intptr_t lParam) {
    LibraryState& library = Library();
    Session* session = library.activeRecording;
    if (session == nullptr) {
        session = library.activePlayback;
    }
    if (session == nullptr) {
        // Only reachable through a platform that calls a removed hook; nothing to stop.
        return 0;
    }
    Hooks& hooks = SystemPlatform().hooks;
    const HookHandle hook = session->CancelWatchHook();
    if (code == kHcAction && lParam != 0 &&
        reinterpret_cast<const MessageRecord*>(lParam)->message == kWmCancelJournal) {
        session->Stop();
    }
    return hooks.CallNextHook(hook, code, wParam, lParam);
}

}  // namespace olvane
