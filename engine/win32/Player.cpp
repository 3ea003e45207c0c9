#include "Player.h"

namespace olvane::win32 {
namespace {

constexpr int kStepsBeforeWait = 64;

}  // namespace

bool Player::Start(HookProc proc) {
    if (running_) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!loop_.Open()) {
        return false;
    }
    if (!timer_.Start(loop_)) {
        const DWORD error = GetLastError();
        loop_.Close();
        SetLastError(error);
        return false;
    }
    proc_ = proc;
    running_ = true;
    stepsWithoutWait_ = 0;
    injector_.Begin();
    loop_.Post();
    return true;
}

void Player::Stop() {
    if (!running_) {
        return;
    }
    running_ = false;
    if (!inStep_) {
        TearDown();
    }  // otherwise Step tears down once the hook procedure has returned
}

void Player::TearDown() {
    injector_.ReleaseAll();
    timer_.Stop();  // first: its thread posts to the loop's window
    loop_.Close();
    proc_ = nullptr;
}

void Player::WaitFrom(LONGLONG askedAt, HookResult delay) {
    // The playback's clock reads whole milliseconds of this counter: a delay
    // counted from the moment of asking would end up to a millisecond after the
    // event's millisecond began, and that lateness would carry on into every
    // later gap.
    if (!counter_.Available()) {
        timer_.Arm(static_cast<std::uint32_t>(delay));
        return;
    }
    const LONGLONG due =
        counter_.CountsAtMs(counter_.MsAt(askedAt) + static_cast<std::uint64_t>(delay));
    timer_.ArmIn(counter_.HundredNsBetween(MillisecondCounter::Now(), due));
}

void Player::Step() {
    // A step nested in the hook procedure (a callback pumping messages) waits:
    // the outer step schedules the next one when it returns.
    if (!running_ || inStep_) {
        return;
    }
    inStep_ = true;
    olvane::EVENTMSG event{};
    // Read before the hook reads its clock: should a millisecond end between
    // the two readings, the wait ends a millisecond early and the hook is asked
    // again, rather than a millisecond late.
    const LONGLONG askedAt = counter_.Available() ? MillisecondCounter::Now() : 0;
    const HookResult delay = proc_(kHcGetNext, 0, reinterpret_cast<std::intptr_t>(&event));
    if (running_) {
        if (delay > 0) {
            stepsWithoutWait_ = 0;
            WaitFrom(askedAt, delay);
        } else {
            injector_.Play(event);
            proc_(kHcSkip, 0, 0);
            if (running_) {
                // A message rather than a loop, so that messages sent to the
                // thread go first; after a run of events due at once, a short
                // wait lets its input and painting through as well.
                if (++stepsWithoutWait_ < kStepsBeforeWait) {
                    loop_.Post();
                } else {
                    stepsWithoutWait_ = 0;
                    timer_.Arm(1);
                }
            }
        }
    }
    inStep_ = false;
    if (!running_) {
        TearDown();
    }
}

}  // namespace olvane::win32
