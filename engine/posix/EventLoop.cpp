#include "EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "SystemError.h"

namespace olvane {
namespace {

constexpr int kMaxEvents = 16;

}  // namespace

EventLoop::EventLoop() : epollFd_(epoll_create1(EPOLL_CLOEXEC)) {
    if (epollFd_ < 0) {
        error_ = ErrorFromErrno(errno);
        return;
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        error_ = ErrorFromErrno(errno);
    } else {
        error_ = Watch(wakeFd_);
    }
    if (error_ != 0) {
        // A loop that cannot be woken would leave queued work unseen.
        if (wakeFd_ >= 0) {
            close(wakeFd_);
            wakeFd_ = -1;
        }
        close(epollFd_);
        epollFd_ = -1;
    }
}

EventLoop::~EventLoop() {
    if (wakeFd_ >= 0) {
        close(wakeFd_);
    }
    if (epollFd_ >= 0) {
        close(epollFd_);
    }
}

std::uint32_t EventLoop::Watch(int fd) {
    if (error_ != 0) {
        return error_;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
        return ErrorFromErrno(errno);
    }
    return 0;
}

void EventLoop::Unwatch(int fd) {
    // Nothing to report: a descriptor that was never watched, or is closed next.
    if (epollFd_ >= 0 && fd >= 0) {
        epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    }
    ready_.erase(std::remove(ready_.begin(), ready_.end(), fd), ready_.end());
}

void EventLoop::Wake() {
    if (wakeFd_ < 0) {
        return;
    }
    // Can fail only when the counter is full, and then the loop is readable anyway.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
}

const std::vector<int>& EventLoop::Collect() {
    ready_.clear();
    if (epollFd_ < 0) {
        return ready_;
    }
    epoll_event events[kMaxEvents];
    const int count = epoll_wait(epollFd_, events, kMaxEvents, 0);
    for (int i = 0; i < count; ++i) {
        if (events[i].data.fd == wakeFd_) {
            std::uint64_t value = 0;
            [[maybe_unused]] const auto got = read(wakeFd_, &value, sizeof value);
        } else {
            ready_.push_back(events[i].data.fd);
        }
    }
    return ready_;
}

bool EventLoop::WasReady(int fd) const {
    return std::find(ready_.begin(), ready_.end(), fd) != ready_.end();
}

}  // namespace olvane
