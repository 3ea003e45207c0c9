#include "EventReader.h"

#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace olvane::evdev::test {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

EventReader::EventReader(const std::string& node, clockid_t clock) {
    fd_ = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        Fail("cannot open " + node);
    }
    int clockId = clock;
    if (ioctl(fd_, EVIOCSCLOCKID, &clockId) < 0) {
        const int error = errno;
        close(fd_);
        errno = error;
        Fail("EVIOCSCLOCKID on " + node);
    }
}

EventReader::~EventReader() {
    close(fd_);
}

std::optional<StampedEvent> EventReader::Next(std::chrono::milliseconds timeout) {
    input_event event{};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const ssize_t got = read(fd_, &event, sizeof event);
        if (got == static_cast<ssize_t>(sizeof event)) {
            break;
        }
        if (got >= 0) {
            errno = EIO;  // evdev hands out whole events only
            Fail("a short read from an event node");
        }
        if (errno == ENODEV) {
            gone_ = true;
            return std::nullopt;
        }
        if (errno != EAGAIN && errno != EINTR) {
            Fail("reading an event node");
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd wait{fd_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR) {
            Fail("waiting on an event node");
        }
        if ((wait.revents & (POLLERR | POLLHUP)) != 0) {
            gone_ = true;
            return std::nullopt;
        }
    }
    StampedEvent stamped;
    stamped.event = InputEvent{event.type, event.code, event.value};
    stamped.time = std::chrono::seconds(event.input_event_sec) +
                   std::chrono::microseconds(event.input_event_usec);
    return stamped;
}

std::vector<StampedEvent> EventReader::Read(std::size_t count, std::chrono::milliseconds timeout) {
    std::vector<StampedEvent> events;
    while (events.size() < count) {
        const std::optional<StampedEvent> next = Next(timeout);
        if (!next) {
            break;
        }
        if (next->event.type != EV_SYN || next->event.code != SYN_REPORT) {
            events.push_back(*next);
        }
    }
    return events;
}

std::vector<StampedEvent> EventReader::ReadUntilQuiet(std::chrono::milliseconds quiet) {
    return Read(static_cast<std::size_t>(-1), quiet);
}

std::vector<InputEvent> EventsOf(const std::vector<StampedEvent>& stamped) {
    std::vector<InputEvent> events;
    events.reserve(stamped.size());
    for (const StampedEvent& one : stamped) {
        events.push_back(one.event);
    }
    return events;
}

}  // namespace olvane::evdev::test
