#include "Session.h"

#include "CPlaybackSession.h"
#include "CRecordingSession.h"
#include "Library.h"
#include "MacroFile.h"

namespace olvane {
namespace {

// A platform that throws (out of memory) while installing has not installed the
// hook; the session then stops like after any failed installation, instead of
// leaving its slot behind with a hook that may be half in place.
HookHandle TryInstall(Hooks& hooks, HookType type, HookProc proc, ModuleHandle module,
                      std::uint32_t threadId, std::uint32_t& error) {
    try {
        const HookHandle hook = hooks.InstallHook(type, proc, module, threadId);
        if (hook == 0 && error == 0) {
            error = hooks.LastError();
        }
        return hook;
    } catch (...) {
        if (error == 0) {
            error = kErrorNotEnoughMemory;
        }
        return 0;
    }
}

}  // namespace

Session::Session(Platform& platform, const char* fileName)
    : platform_(platform), moduleHandle_(Library().moduleHandle), fileName_(fileName) {}

void Session::Stop() {
    if (stopping_) {
        return;
    }
    stopping_ = true;
    if (journalHook_ != 0) {
        platform_.hooks.RemoveHook(journalHook_);
        journalHook_ = 0;
    }
    if (cancelWatchHook_ != 0) {
        platform_.hooks.RemoveHook(cancelWatchHook_);
        cancelWatchHook_ = 0;
    }
    if (!reporting_) {
        Finish();
    }
}

void Session::StopAs(SessionEnd why) {
    if (!stopping_) {
        endReason_ = why;
    }
    Stop();
}

std::int32_t Session::InstallHooks(HookType journalType, HookProc journalProc) {
    Hooks& hooks = platform_.hooks;
    std::uint32_t error = 0;
    journalHook_ = TryInstall(hooks, journalType, journalProc, moduleHandle_, 0, error);
    // Installed even when the journal hook failed, and then removed again by Stop.
    cancelWatchHook_ = TryInstall(hooks, HookType::GetMsg, CancelWatchProc, nullptr,
                                  hooks.CurrentThreadId(), error);
    if (journalHook_ != 0 && cancelWatchHook_ != 0) {
        startTick_ = platform_.clock.TickCount();
        return 0;
    }
    Stop();
    return static_cast<std::int32_t>(error != 0 ? error : kErrorHookNotInstalled);
}

HookResult CancelWatchProc(int code, std::uintptr_t wParam, std::intptr_t lParam) {
    LibraryState& library = Library();
    Session* session = library.activeRecording;
    if (session == nullptr) {
        session = library.activePlayback;
    }
    Hooks& hooks = SystemPlatform().hooks;
    if (session == nullptr) {
        // Only reachable through a platform that calls a removed hook; nothing to
        // stop, but the hooks below this one still get the message.
        return hooks.CallNextHook(0, code, wParam, lParam);
    }
    const HookHandle hook = session->CancelWatchHook();
    if (code == kHcAction && lParam != 0 &&
        reinterpret_cast<const MessageRecord*>(lParam)->message == kWmCancelJournal) {
        const bool wasRecording = session == library.activeRecording;
        session->StopAs(SessionEnd::Cancelled);
        // The system has removed every journal hook, the playback's too. Its own
        // watch may lie above this one in the chain and have been passed already,
        // or have been removed by the recording's stop: stopped here, it cannot
        // stay in its slot without hooks and never finish.
        if (wasRecording && library.activePlayback != nullptr) {
            library.activePlayback->StopAs(SessionEnd::Cancelled);
        }
    }
    return hooks.CallNextHook(hook, code, wParam, lParam);
}

}  // namespace olvane
