#pragma once
// A timer descriptor on the monotonic clock, owned, registered with the event
// loop for as long as it exists.

#include <cstdint>

#include "EventLoop.h"

namespace olvane::x11 {

class Timer {
public:
    explicit Timer(EventLoop& loop);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Fd() const { return fd; }
    // Fires once at the absolute monotonic instant `ns` (at once if it has passed).
    void FireAt(std::int64_t ns);
    void FireEvery(std::int64_t periodNs);
    void Disarm();
    // Acknowledges an expiry, so that the descriptor stops being readable.
    void Consume();

private:
    EventLoop& loop;
    int fd;
};

}  // namespace olvane::x11
