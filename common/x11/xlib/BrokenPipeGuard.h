#pragma once
// Keeps a write to a connection whose server has gone from ending the process
// with SIGPIPE, whatever the program has made of that signal: unless the
// process ignores it already, SIGPIPE is blocked on this thread while a guard
// lives, and one that our writes raised is taken away again before the thread's
// mask is restored. Xlib then sees the failed write and reports the connection
// lost, as it would with SIGPIPE ignored.

#include <signal.h>

namespace olvane::x11 {

class BrokenPipeGuard {
public:
    BrokenPipeGuard();
    ~BrokenPipeGuard();
    BrokenPipeGuard(const BrokenPipeGuard&) = delete;
    BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

private:
    sigset_t savedMask_;
    bool blocked_ = false;
    bool pendingBefore_ = false;  // not ours to take away
};

}  // namespace olvane::x11
