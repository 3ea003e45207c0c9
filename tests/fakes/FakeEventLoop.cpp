#include "FakeEventLoop.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <utility>

namespace olvane::fake {

FakeEventLoop::FakeEventLoop() {
#if !defined(_WIN32)
    int fds[2];
    if (::pipe(fds) == 0) {
        readFd_ = fds[0];
        writeFd_ = fds[1];
        for (int fd : fds) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
#endif
}

FakeEventLoop::~FakeEventLoop() {
#if !defined(_WIN32)
    if (readFd_ >= 0) {
        ::close(readFd_);
        ::close(writeFd_);
    }
#endif
}

void FakeEventLoop::Post(std::function<void()> work) {
    const bool wasEmpty = queue_.empty();
    queue_.push_back(std::move(work));
#if !defined(_WIN32)
    if (wasEmpty && writeFd_ >= 0) {
        const char wake = 1;
        [[maybe_unused]] const auto written = ::write(writeFd_, &wake, 1);
    }
#else
    (void)wasEmpty;
#endif
}

void FakeEventLoop::Dispatch() {
    std::vector<std::function<void()>> work;
    work.swap(queue_);
    Drain();
    for (auto& step : work) {
        step();
    }
}

void FakeEventLoop::Clear() {
    queue_.clear();
    Drain();
}

void FakeEventLoop::Drain() {
#if !defined(_WIN32)
    char buffer[64];
    while (readFd_ >= 0 && ::read(readFd_, buffer, sizeof(buffer)) > 0) {
    }
#endif
}

FakeEventLoop& EventLoop() {
    static FakeEventLoop loop;
    return loop;
}

}  // namespace olvane::fake
