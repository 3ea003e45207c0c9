#include "EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "SystemError.h"

namespace olvane::x11 {
namespace {

constexpr int kMaxEvents = 16;

}  // namespace

EventLoop::EventLoop() : epollFd(epoll_create1(EPOLL_CLOEXEC)) {
    if (epollFd < 0) {
        error = ErrorFromErrno(errno);
        return;
    }
    wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        error = ErrorFromErrno(errno);
    } else {
        error = Watch(wakeFd);
    }
    if (error != 0) {
        // A loop that cannot be woken would leave queued work unseen.
        if (wakeFd >= 0) {
            close(wakeFd);
            wakeFd = -1;
        }
        close(epollFd);
        epollFd = -1;
    }
}

EventLoop::~EventLoop() {
    if (wakeFd >= 0) {
        close(wakeFd);
    }
    if (epollFd >= 0) {
        close(epollFd);
    }
}

std::uint32_t EventLoop::Watch(int fd) {
    if (error != 0) {
        return error;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
        return ErrorFromErrno(errno);
    }
    return 0;
}

void EventLoop::Unwatch(int fd) {
    // Nothing to report: a descriptor that was never watched, or is closed next.
    if (epollFd >= 0 && fd >= 0) {
        epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
    }
    ready.erase(std::remove(ready.begin(), ready.end(), fd), ready.end());
}

void EventLoop::Wake() {
    if (wakeFd < 0) {
        return;
    }
    // Can fail only when the counter is full, and then the loop is readable anyway.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
}

const std::vector<int>& EventLoop::Collect() {
    ready.clear();
    if (epollFd < 0) {
        return ready;
    }
    epoll_event events[kMaxEvents];
    const int count = epoll_wait(epollFd, events, kMaxEvents, 0);
    for (int i = 0; i < count; ++i) {
        if (events[i].data.fd == wakeFd) {
            std::uint64_t value = 0;
            [[maybe_unused]] const auto got = read(wakeFd, &value, sizeof value);
        } else {
            ready.push_back(events[i].data.fd);
        }
    }
    return ready;
}

bool EventLoop::WasReady(int fd) const {
    return std::find(ready.begin(), ready.end(), fd) != ready.end();
}

}  // namespace olvane::x11
