#pragma once
// The journal-playback side: the pull protocol. The hook is asked HC_GETNEXT;
// a delay above 0 arms an absolute timer for the millisecond boundary at which
// the event falls due, and the hook is asked again when it fires, until the
// delay is 0; then the event is played, flushed, and the hook told HC_SKIP.
// Events already due are played one after another, a bounded batch per
// dispatch, so that the caller's event loop keeps running.

#include <cstdint>
#include <functional>

#include "EventLoop.h"
#include "FineTimerSlack.h"
#include "HookTypes.h"
#include "Injector.h"
#include "TickClock.h"
#include "Timer.h"

namespace olvane::x11 {

// Told of every played event: when it fell due and when it reached the server,
// both on the monotonic clock in nanoseconds. For measuring only.
class PlaybackTimingObserver {
public:
    virtual ~PlaybackTimingObserver() = default;
    virtual void OnPlayed(std::int64_t dueNs, std::int64_t playedNs) = 0;
};

class Player {
public:
    // inputWaiting: asked before each key or button event of a batch after its
    // first; true when the server has sent something that must be seen before
    // anything more is played (a lock, a cancel), which ends the batch.
    Player(EventLoop& loop, const TickClock& clock, Injector& injector,
           std::function<bool()> inputWaiting);

    // 0, or the result code of why the playback cannot start (its timer); then
    // nothing has been played and the player is stopped.
    std::uint32_t Start(HookProc proc);
    // 0, or the result code of why the player could not be made.
    std::uint32_t Error() const { return timer_.Error(); }
    // Safe from inside the hook procedure.
    void Stop();
    bool Active() const { return active_; }
    void Dispatch(const EventLoop& readyLoop);
    void SetObserver(PlaybackTimingObserver* observer) { observer_ = observer; }

private:
    bool StillCurrent(std::uint64_t current) const { return active_ && generation_ == current; }

    const TickClock& clock_;
    Injector& injector_;
    std::function<bool()> inputWaiting_;
    Timer timer_;
    HookProc proc_ = nullptr;
    bool active_ = false;
    std::uint64_t generation_ = 0;
    // When the event at hand could first be played: the end of the previous
    // HC_SKIP (or the start), and the boundary the timer was set for.
    std::int64_t readySinceNs_ = 0;
    PlaybackTimingObserver* observer_ = nullptr;
    FineTimerSlack timerSlack_;
};

}  // namespace olvane::x11
