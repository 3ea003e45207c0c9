#include "Player.h"

#include <sys/prctl.h>

#include <algorithm>

namespace olvane::x11 {
namespace {

// At most this many events, or this much time, per dispatch.
constexpr int kBatchEvents = 64;
constexpr std::int64_t kBatchNs = 2'000'000;

}  // namespace

Player::Player(EventLoop& loop, const TickClock& clock_, Injector& injector_)
    : clock(clock_), injector(injector_), timer(loop) {}

std::uint32_t Player::Start(HookProc proc_) {
    if (const std::uint32_t error = timer.Error()) {
        return error;
    }
    // The kernel may let a timer of this thread fire up to its slack (50 us by
    // default) late; a playback wants its millisecond boundaries exact. The
    // thread's own value comes back when the playback ends.
    savedTimerSlack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0);
    proc = proc_;
    active = true;
    generation += 1;
    injector.Begin();
    readySinceNs = TickClock::NowNs();
    if (const std::uint32_t error = timer.FireAt(readySinceNs)) {
        Stop();
        return error;
    }
    return 0;
}

void Player::Stop() {
    if (!active) {
        return;
    }
    active = false;
    timer.Disarm();
    if (savedTimerSlack > 0) {
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(savedTimerSlack), 0, 0, 0);
    }
    injector.ReleaseAll();
}

void Player::Dispatch(const EventLoop& readyLoop) {
    if (!readyLoop.WasReady(timer.Fd())) {
        return;
    }
    timer.Consume();
    const std::uint64_t current = generation;
    const std::int64_t batchEnd = TickClock::NowNs() + kBatchNs;
    for (int played = 0; StillCurrent(current); ++played) {
        EVENTMSG event{};
        const HookResult delay = proc(kHcGetNext, 0, reinterpret_cast<std::intptr_t>(&event));
        if (!StillCurrent(current)) {
            return;
        }
        std::int64_t now = TickClock::NowNs();
        if (delay > 0) {
            const std::int64_t boundary =
                now - now % TickClock::kNsPerMs + delay * TickClock::kNsPerMs;
            timer.FireAt(boundary);
            return;
        }
        if (played >= kBatchEvents || now >= batchEnd) {
            timer.FireAt(now);  // the rest in the next dispatch
            return;
        }
        const std::int64_t dueNs = std::max(clock.InstantOfTick(event.time, now), readySinceNs);
        injector.Play(event);
        if (observer != nullptr) {
            observer->OnPlayed(dueNs, TickClock::NowNs());
        }
        proc(kHcSkip, 0, 0);
        readySinceNs = TickClock::NowNs();
    }
}

}  // namespace olvane::x11
