#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace olvane {
namespace {

volatile std::sig_atomic_t writeFd = -1;

extern "C" void OnTerminationSignal(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Nothing else is safe here; a full pipe already holds a signal to act on.
    [[maybe_unused]] const ssize_t written = write(writeFd, &number, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("Olvane: no pipe for the termination signals");
        return;
    }
    readFd_ = fds[0];
    writeFd = fds[1];
    watch_ = std::make_unique<DescriptorWatch>(readFd_, [this] { return Drain(); });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (sigaction(kSignals[i], &action, &previous_[i]) != 0) {
            std::perror("Olvane: sigaction");
        }
    }
}

TerminationSignals::~TerminationSignals() {
    if (readFd_ < 0) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], &previous_[i], nullptr);
    }
    watch_.reset();
    close(writeFd);
    writeFd = -1;
    close(readFd_);
}

bool TerminationSignals::Drain() {
    unsigned char numbers[16];
    ssize_t got = 0;
    while ((got = read(readFd_, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            if (onSignal_) {
                onSignal_(numbers[i]);
            }
        }
    }
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

}  // namespace olvane
