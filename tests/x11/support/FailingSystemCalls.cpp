#include "FailingSystemCalls.h"

#include <dlfcn.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>

#include <cerrno>

namespace olvane::x11::test {
namespace {

struct Failure {
    bool armed = false;
    SystemCall call = SystemCall::EpollCreate;
    int passing = 0;
    int error = 0;
};

Failure failure;

// True when this call is to fail; errno is then set.
bool Fails(SystemCall call) {
    if (!failure.armed || failure.call != call) {
        return false;
    }
    if (failure.passing > 0) {
        failure.passing -= 1;
        return false;
    }
    failure.armed = false;
    errno = failure.error;
    return true;
}

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void FailCall(SystemCall call, int error, int passing) {
    failure = Failure{true, call, passing, error};
}

void FailNoCall() {
    failure = Failure{};
}

}  // namespace olvane::x11::test

using olvane::x11::test::SystemCall;

// Seen by the dynamic linker, so that they stand in for the C library's in the
// shared library as well.
#define OLVANE_INTERPOSE extern "C" __attribute__((visibility("default")))

OLVANE_INTERPOSE int epoll_create1(int flags) noexcept {
    if (olvane::x11::test::Fails(SystemCall::EpollCreate)) {
        return -1;
    }
    static const auto real = olvane::x11::test::Real<int (*)(int)>("epoll_create1");
    return real(flags);
}

OLVANE_INTERPOSE int epoll_ctl(int epfd, int op, int fd, epoll_event* event) noexcept {
    if (op == EPOLL_CTL_ADD && olvane::x11::test::Fails(SystemCall::EpollAdd)) {
        return -1;
    }
    static const auto real =
        olvane::x11::test::Real<int (*)(int, int, int, epoll_event*)>("epoll_ctl");
    return real(epfd, op, fd, event);
}

OLVANE_INTERPOSE int eventfd(unsigned int count, int flags) noexcept {
    if (olvane::x11::test::Fails(SystemCall::EventFd)) {
        return -1;
    }
    static const auto real = olvane::x11::test::Real<int (*)(unsigned int, int)>("eventfd");
    return real(count, flags);
}

OLVANE_INTERPOSE int timerfd_create(clockid_t clock, int flags) noexcept {
    if (olvane::x11::test::Fails(SystemCall::TimerCreate)) {
        return -1;
    }
    static const auto real = olvane::x11::test::Real<int (*)(clockid_t, int)>("timerfd_create");
    return real(clock, flags);
}

OLVANE_INTERPOSE int timerfd_settime(int fd, int flags, const itimerspec* value,
                                     itimerspec* old) noexcept {
    if (olvane::x11::test::Fails(SystemCall::TimerSet)) {
        return -1;
    }
    static const auto real =
        olvane::x11::test::Real<int (*)(int, int, const itimerspec*, itimerspec*)>(
            "timerfd_settime");
    return real(fd, flags, value, old);
}
