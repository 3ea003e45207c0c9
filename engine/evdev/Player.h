#pragma once
// The journal-playback side: the pull protocol, as on X11. First the playback
// device is made and taken in by the desktop (VirtualDevice::Ready); then the
// hook is asked HC_GETNEXT, a delay above 0 arms an absolute timer for the
// millisecond boundary at which the event falls due, and the hook is asked
// again when it fires, until the delay is 0; then the event is played and the
// hook told HC_SKIP. Events already due are played one after another, a
// bounded batch per dispatch, so that the caller's event loop keeps running.

#include <cstdint>
#include <functional>
#include <optional>

#include "EventLoop.h"
#include "FineTimerSlack.h"
#include "HookTypes.h"
#include "Injector.h"
#include "Timer.h"

namespace olvane::evdev {

class Player {
public:
    // onLost: the playback device has gone from under us (its write failed);
    // the playback is to end as by a cancel.
    Player(EventLoop& loop, Injector& injector, std::function<void()> onLost);
    ~Player();

    // 0, or the result code of why the playback cannot start (the device, the
    // timer); then nothing has been played and the player is stopped, and
    // `problem` says why in words where the device could not be made.
    std::uint32_t Start(HookProc proc, std::optional<DesktopSize> desktop,
                        std::optional<DeviceProblem>& problem);
    std::uint32_t Error() const { return timer_.Error(); }
    // Releases everything and retires the device. Safe from inside the hook.
    void Stop();
    bool Active() const { return active_; }
    void Dispatch(const EventLoop& readyLoop);

private:
    bool StillCurrent(std::uint64_t current) const { return active_ && generation_ == current; }
    void PlayDue();

    EventLoop& loop_;
    Injector& injector_;
    std::function<void()> onLost_;
    Timer timer_;
    HookProc proc_ = nullptr;
    bool active_ = false;
    bool settling_ = false;  // waiting for the desktop to take the device in
    int watchedFd_ = -1;
    std::uint64_t generation_ = 0;
    FineTimerSlack timerSlack_;
};

}  // namespace olvane::evdev
