#include "BrokenPipeGuard.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace olvane::x11 {
namespace {

sigset_t PipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool PipeSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

BrokenPipeGuard::BrokenPipeGuard() {
    // A program that ignores SIGPIPE (as Olvane does) needs nothing more: one
    // call instead of four on every dispatch.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_IGN) {
        return;
    }
    const sigset_t pipe = PipeSignal();
    blocked_ = pthread_sigmask(SIG_BLOCK, &pipe, &savedMask_) == 0;
    pendingBefore_ = blocked_ && PipeSignalPending();
}

BrokenPipeGuard::~BrokenPipeGuard() {
    if (!blocked_) {
        return;
    }
    const int savedErrno = errno;
    if (!pendingBefore_ && PipeSignalPending()) {
        const sigset_t pipe = PipeSignal();
        const timespec noWait{};
        while (sigtimedwait(&pipe, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    errno = savedErrno;
}

}  // namespace olvane::x11
