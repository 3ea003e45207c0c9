#include "Player.h"

#include <algorithm>

namespace olvane::x11 {
namespace {

// At most this many events, or this much time, per dispatch.
constexpr int kBatchEvents = 64;
constexpr std::int64_t kBatchNs = 2'000'000;

}  // namespace

Player::Player(EventLoop& loop, const TickClock& clock, Injector& injector,
               std::function<bool()> inputWaiting)
    : clock_(clock), injector_(injector), inputWaiting_(std::move(inputWaiting)), timer_(loop) {}

std::uint32_t Player::Start(HookProc proc) {
    if (const std::uint32_t error = timer_.Error()) {
        return error;
    }
    timerSlack_.Tighten();
    proc_ = proc;
    active_ = true;
    generation_ += 1;
    injector_.Begin();
    readySinceNs_ = TickClock::NowNs();
    if (const std::uint32_t error = timer_.FireAt(readySinceNs_)) {
        Stop();
        return error;
    }
    return 0;
}

void Player::Stop() {
    if (!active_) {
        return;
    }
    active_ = false;
    timer_.Disarm();
    timerSlack_.Restore();
    injector_.ReleaseAll();
}

void Player::Dispatch(const EventLoop& readyLoop) {
    if (!readyLoop.WasReady(timer_.Fd())) {
        return;
    }
    timer_.Consume();
    const std::uint64_t current = generation_;
    const std::int64_t batchEnd = TickClock::NowNs() + kBatchNs;
    for (int played = 0; StillCurrent(current); ++played) {
        EVENTMSG event{};
        const HookResult delay = proc_(kHcGetNext, 0, reinterpret_cast<std::intptr_t>(&event));
        if (!StillCurrent(current)) {
            return;
        }
        std::int64_t now = TickClock::NowNs();
        if (delay > 0) {
            const std::int64_t boundary =
                now - now % TickClock::kNsPerMs + delay * TickClock::kNsPerMs;
            timer_.FireAt(boundary);
            return;
        }
        // The rest in the next dispatch, which first looks at what the server
        // sent: a screen locked in the middle of a batch gets no key or click
        // of it (a move is let through without asking, which costs nothing).
        const bool ask = played > 0 && event.message != kWmMouseMove;
        if (played >= kBatchEvents || now >= batchEnd || (ask && inputWaiting_())) {
            timer_.FireAt(now);
            return;
        }
        const std::int64_t dueNs = std::max(clock_.InstantOfTick(event.time, now), readySinceNs_);
        injector_.Play(event);
        if (observer_ != nullptr) {
            observer_->OnPlayed(dueNs, TickClock::NowNs());
        }
        proc_(kHcSkip, 0, 0);
        readySinceNs_ = TickClock::NowNs();
    }
}

}  // namespace olvane::x11
