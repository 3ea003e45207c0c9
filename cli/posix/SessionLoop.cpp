// On X11 the library's work comes through OlvaneEventFd, and SIGINT, SIGTERM and
// SIGHUP (the terminal went away) through a pipe that their handler writes the
// signal's number into: one poll watches both.

#include "SessionLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

#include "Diagnostics.h"
#include "OlvaneLib.h"

namespace olvane::cli {
namespace {

int wakeWriteEnd = -1;

extern "C" void NoteStopRequest(int signal) {
    const int saved = errno;
    const auto byte = static_cast<char>(signal);
    // A full pipe already holds a wake-up; nothing else is safe to do here.
    [[maybe_unused]] const ssize_t ignored = write(wakeWriteEnd, &byte, 1);
    errno = saved;
}

class PosixSessionLoop final : public SessionLoop {
public:
    PosixSessionLoop(int readEnd, int writeEnd) : readEnd_(readEnd), writeEnd_(writeEnd) {}

    ~PosixSessionLoop() override {
        for (std::size_t i = 0; i < kSignalCount; ++i) {
            sigaction(kSignals[i], &previous_[i], nullptr);
        }
        wakeWriteEnd = -1;
        close(readEnd_);
        close(writeEnd_);
    }

    bool Install() {
        wakeWriteEnd = writeEnd_;
        struct sigaction action {};
        action.sa_handler = NoteStopRequest;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSignalCount; ++i) {
            if (sigaction(kSignals[i], &action, &previous_[i]) != 0) {
                Fail(std::string("cannot handle signals: ") + std::strerror(errno));
                return false;
            }
        }
        return true;
    }

    bool StopRequested() const override { return stopRequested_; }
    EndingKeys StopKeys() const override { return interrupted_ ? kInterruptKeys : EndingKeys{}; }

protected:
    void WaitForWork(int timeoutMs) override { Poll(timeoutMs); }

private:
    static constexpr std::size_t kSignalCount = 3;
    static constexpr int kSignals[kSignalCount] = {SIGINT, SIGTERM, SIGHUP};

    void Poll(int timeoutMs) {
        pollfd fds[2] = {{readEnd_, POLLIN, 0}, {OlvaneEventFd(), POLLIN, 0}};
        const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
        const int ready = poll(fds, count, timeoutMs);
        if (ready < 0) {
            if (errno != EINTR) {
                Fail(std::string("poll failed: ") + std::strerror(errno));
                stopRequested_ = true;  // a loop that cannot wait must not spin
            }
            return;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            char bytes[64];
            ssize_t got = 0;
            while ((got = read(readEnd_, bytes, sizeof bytes)) > 0) {
                for (ssize_t i = 0; i < got; ++i) {
                    interrupted_ = interrupted_ || bytes[i] == SIGINT;
                }
            }
            stopRequested_ = true;
        }
        if (count == 2 && (fds[1].revents & POLLIN) != 0) {
            OlvaneDispatchEvents();
        }
    }

    int readEnd_;
    int writeEnd_;
    struct sigaction previous_[kSignalCount] {};
    bool stopRequested_ = false;
    bool interrupted_ = false;  // SIGINT among the requests: Control+C on the terminal
};

}  // namespace

std::unique_ptr<SessionLoop> SessionLoop::Open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        Fail(std::string("cannot create a pipe: ") + std::strerror(errno));
        return nullptr;
    }
    auto loop = std::make_unique<PosixSessionLoop>(ends[0], ends[1]);
    if (!loop->Install()) {
        return nullptr;
    }
    return loop;
}

}  // namespace olvane::cli
