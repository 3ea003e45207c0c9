#pragma once
// A failure seam under the X11 layer's event loop and timers: the test program
// that links this defines epoll_create1, epoll_ctl, eventfd, timerfd_create and
// timerfd_settime itself, and so takes them over for libOlvaneLib.so too. Each
// passes on to the C library's own unless told to fail.

namespace olvane::x11::test {

enum class SystemCall { EpollCreate, EpollAdd, EventFd, TimerCreate, TimerSet };

// The call of that kind after `passing` successful ones (counted from now)
// fails once with errno `error`. epoll_ctl counts only its additions.
void FailCall(SystemCall call, int error, int passing = 0);
// No call fails any more.
void FailNoCall();

}  // namespace olvane::x11::test
