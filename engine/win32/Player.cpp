#include "Player.h"

namespace olvane::win32 {
namespace {

constexpr int kStepsBeforeWait = 64;

}  // namespace

bool Player::Start(HookProc proc_) {
    if (running) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!loop.Open()) {
        return false;
    }
    if (!timer.Start(loop)) {
        const DWORD error = GetLastError();
        loop.Close();
        SetLastError(error);
        return false;
    }
    proc = proc_;
    running = true;
    stepsWithoutWait = 0;
    loop.Post();
    return true;
}

void Player::Stop() {
    if (!running) {
        return;
    }
    running = false;
    if (!inStep) {
        TearDown();
    }  // otherwise Step tears down once the hook procedure has returned
}

void Player::TearDown() {
    injector.ReleaseAll();
    timer.Stop();  // first: its thread posts to the loop's window
    loop.Close();
    proc = nullptr;
}

void Player::Step() {
    // A step nested in the hook procedure (a callback pumping messages) waits:
    // the outer step schedules the next one when it returns.
    if (!running || inStep) {
        return;
    }
    inStep = true;
    olvane::EVENTMSG event{};
    const HookResult delay = proc(kHcGetNext, 0, reinterpret_cast<std::intptr_t>(&event));
    if (running) {
        if (delay > 0) {
            stepsWithoutWait = 0;
            timer.Arm(static_cast<std::uint32_t>(delay));
        } else {
            injector.Play(event);
            proc(kHcSkip, 0, 0);
            if (running) {
                // A message rather than a loop, so that messages sent to the
                // thread go first; after a run of events due at once, a short
                // wait lets its input and painting through as well.
                if (++stepsWithoutWait < kStepsBeforeWait) {
                    loop.Post();
                } else {
                    stepsWithoutWait = 0;
                    timer.Arm(1);
                }
            }
        }
    }
    inStep = false;
    if (!running) {
        TearDown();
    }
}

}  // namespace olvane::win32
