#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace olvane {

using FinishedCallback = OlvaneFinishedCallback;
using ProgressCallback = OlvaneProgressCallback;

// How a session came to its end, as GetLastSessionEnd reports it.
enum class SessionEnd : std::int32_t {
    Completed = OLVANE_END_COMPLETED,
    Cancelled = OLVANE_END_CANCELLED,
    Ended = OLVANE_END_ENDED
};

// A recording or a playback, alive while its hooks are installed. It lives in
// its slot from creation until its own Finish, which empties the slot and
// deletes it: whoever calls Stop must not touch the session afterwards.
class Session {
public:
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    virtual ~Session() = default;

    // Completes the kind's work, calls its finished callback, empties its slot
    // and destroys the session.
    virtual void Finish() = 0;
    // Removes whichever hooks are installed, then finishes. A session already on
    // its way out ignores a second Stop (a finished callback that ends sessions);
    // one stopped from inside its own progress report finishes once the report
    // has returned, since the hook that made the report still needs it.
    void Stop();
    // Stop, noting why for GetLastSessionEnd; a session already on its way out
    // keeps the reason it was first stopped for.
    void StopAs(SessionEnd why);

    HookHandle CancelWatchHook() const { return cancelWatchHook_; }

protected:
    Session(Platform& platform, const char* fileName);

    // Installs the kind's journal hook and the cancel watch on this thread. On
    // success sets startTick and returns 0. Otherwise stops the session, which
    // then no longer exists, and returns the error of the failed installation.
    std::int32_t InstallHooks(HookType journalType, HookProc journalProc);

    Platform& platform_;
    std::uint32_t startTick_ = 0;
    HookHandle journalHook_ = 0;
    HookHandle cancelWatchHook_ = 0;
    ModuleHandle moduleHandle_;
    std::string fileName_;
    bool stopping_ = false;
    bool reporting_ = false;  // inside a progress callback
    SessionEnd endReason_ = SessionEnd::Completed;
};

// The GetMessage hook on the starting thread: the first sight of
// WM_CANCELJOURNAL, peeked or removed, stops the active session.
HookResult CancelWatchProc(int code, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace olvane
