#include "Timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>

#include "SystemError.h"

namespace olvane {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

timespec ToTimespec(std::int64_t ns) {
    return timespec{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

}  // namespace

Timer::Timer(EventLoop& loop)
    : loop_(loop), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
    if (fd_ < 0) {
        error_ = ErrorFromErrno(errno);
        return;
    }
    error_ = loop_.Watch(fd_);
}

Timer::~Timer() {
    if (fd_ < 0) {
        return;
    }
    loop_.Unwatch(fd_);
    close(fd_);
}

std::uint32_t Timer::Set(int flags, const itimerspec& spec) {
    if (error_ != 0) {
        return error_;
    }
    if (timerfd_settime(fd_, flags, &spec, nullptr) != 0) {
        return ErrorFromErrno(errno);
    }
    return 0;
}

std::uint32_t Timer::FireAt(std::int64_t ns) {
    itimerspec spec{};
    // An absolute time of zero would disarm the timer; one nanosecond has passed.
    spec.it_value = ToTimespec(ns > 0 ? ns : 1);
    return Set(TFD_TIMER_ABSTIME, spec);
}

std::uint32_t Timer::FireEvery(std::int64_t periodNs) {
    itimerspec spec{};
    spec.it_value = ToTimespec(periodNs);
    spec.it_interval = ToTimespec(periodNs);
    return Set(0, spec);
}

void Timer::Disarm() {
    if (error_ != 0) {
        return;
    }
    // Disarming a timer of our own with a zero value cannot fail.
    const itimerspec spec{};
    timerfd_settime(fd_, 0, &spec, nullptr);
    Consume();
}

void Timer::Consume() {
    if (fd_ < 0) {
        return;
    }
    std::uint64_t expiries = 0;
    [[maybe_unused]] const auto got = read(fd_, &expiries, sizeof expiries);
}

}  // namespace olvane
