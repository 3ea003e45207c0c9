#pragma once
// The one descriptor that the program watches (OlvaneEventFd) on a Linux
// backend: an epoll set over what the running sessions wait on (X connections,
// device sets, timers), plus a wake-up for work that is already queued (inside
// Xlib, say). It lives as long as the process.

#include <cstdint>
#include <vector>

namespace olvane {

class EventLoop {
public:
    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // -1 when the loop could not be made.
    int Fd() const { return epollFd_; }
    // 0, or the result code (SystemError.h) of why the loop could not be made:
    // then nothing can run on it, for the life of the process.
    std::uint32_t Error() const { return error_; }
    // 0, or the result code of why fd cannot be watched.
    std::uint32_t Watch(int fd);
    void Unwatch(int fd);
    // Makes Fd() readable until the next Collect.
    void Wake();
    // The watched descriptors that are ready now, without waiting; clears a wake.
    const std::vector<int>& Collect();
    bool WasReady(int fd) const;

private:
    int epollFd_;
    int wakeFd_ = -1;
    std::uint32_t error_ = 0;
    std::vector<int> ready_;
};

}  // namespace olvane
