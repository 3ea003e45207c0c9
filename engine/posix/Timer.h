#pragma once
// A timer descriptor on the monotonic clock, owned, registered with the event
// loop for as long as it exists.

#include <cstdint>

#include "EventLoop.h"

struct itimerspec;

namespace olvane {

class Timer {
public:
    explicit Timer(EventLoop& loop);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Fd() const { return fd_; }
    // 0, or the result code (SystemError.h) of why the timer could not be made
    // or watched: it then never fires.
    std::uint32_t Error() const { return error_; }
    // Fires once at the absolute monotonic instant `ns` (at once if it has
    // passed). 0, or the result code of why it cannot be set.
    std::uint32_t FireAt(std::int64_t ns);
    std::uint32_t FireEvery(std::int64_t periodNs);
    void Disarm();
    // Acknowledges an expiry, so that the descriptor stops being readable.
    void Consume();

private:
    std::uint32_t Set(int flags, const ::itimerspec& spec);

    EventLoop& loop_;
    int fd_;
    std::uint32_t error_ = 0;
};

}  // namespace olvane
