#include "Timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

namespace olvane::x11 {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

timespec ToTimespec(std::int64_t ns) {
    return timespec{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

}  // namespace

Timer::Timer(EventLoop& loop_)
    : loop(loop_), fd(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
    loop.Watch(fd);
}

Timer::~Timer() {
    loop.Unwatch(fd);
    close(fd);
}

void Timer::FireAt(std::int64_t ns) {
    itimerspec spec{};
    // An absolute time of zero would disarm the timer; one nanosecond has passed.
    spec.it_value = ToTimespec(ns > 0 ? ns : 1);
    timerfd_settime(fd, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void Timer::FireEvery(std::int64_t periodNs) {
    itimerspec spec{};
    spec.it_value = ToTimespec(periodNs);
    spec.it_interval = ToTimespec(periodNs);
    timerfd_settime(fd, 0, &spec, nullptr);
}

void Timer::Disarm() {
    itimerspec spec{};
    timerfd_settime(fd, 0, &spec, nullptr);
    Consume();
}

void Timer::Consume() {
    std::uint64_t expiries = 0;
    [[maybe_unused]] const auto got = read(fd, &expiries, sizeof expiries);
}

}  // namespace olvane::x11
