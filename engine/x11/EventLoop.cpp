#include "EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace olvane::x11 {
namespace {

constexpr int kMaxEvents = 16;

}  // namespace

EventLoop::EventLoop()
    : epollFd(epoll_create1(EPOLL_CLOEXEC)), wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    Watch(wakeFd);
}

EventLoop::~EventLoop() {
    close(wakeFd);
    close(epollFd);
}

void EventLoop::Watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
}

void EventLoop::Unwatch(int fd) {
    epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
    ready.erase(std::remove(ready.begin(), ready.end(), fd), ready.end());
}

void EventLoop::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
}

const std::vector<int>& EventLoop::Collect() {
    ready.clear();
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
