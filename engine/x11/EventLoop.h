#pragma once
// The one descriptor that the program watches (OlvaneEventFd): an epoll set over
// the X connections and timers of the running sessions, plus a wake-up for work
// that is already queued inside Xlib. It lives as long as the process.

#include <vector>

namespace olvane::x11 {

class EventLoop {
public:
    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    int Fd() const { return epollFd; }
    void Watch(int fd);
    void Unwatch(int fd);
    // Makes Fd() readable until the next Collect.
    void Wake();
    // The watched descriptors that are ready now, without waiting; clears a wake.
    const std::vector<int>& Collect();
    bool WasReady(int fd) const;

private:
    int epollFd;
    int wakeFd;
    std::vector<int> ready;
};

}  // namespace olvane::x11
