#pragma once
// Reads an event node (/dev/input/eventN) as any program would, without
// grabbing it: the events the device sends from the moment of opening on,
// each with the time the kernel stamped on it. Playback tests read the
// player's own virtual device this way. Failures throw std::system_error
// with the call's errno (EACCES where the node may not be read).

#include <time.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "InputEvent.h"

namespace olvane::evdev::test {

class EventReader {
public:
    // Stamps on `clock` (CLOCK_MONOTONIC, CLOCK_REALTIME or CLOCK_BOOTTIME).
    explicit EventReader(const std::string& node, clockid_t clock = CLOCK_MONOTONIC);
    ~EventReader();
    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    // The next event, SYN_REPORT included; none when nothing came within
    // `timeout` or the device has gone.
    std::optional<StampedEvent> Next(std::chrono::milliseconds timeout);
    // The next `count` events other than SYN_REPORT, or fewer when one does
    // not come within `timeout` of the one before.
    std::vector<StampedEvent> Read(std::size_t count, std::chrono::milliseconds timeout);
    // Every event other than SYN_REPORT until none has come for `quiet`.
    std::vector<StampedEvent> ReadUntilQuiet(std::chrono::milliseconds quiet);

    // Whether the device has gone (unplugged, destroyed): nothing more comes.
    bool Gone() const { return gone_; }
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    bool gone_ = false;
};

// Just the events, without their times, for exact comparisons.
std::vector<InputEvent> EventsOf(const std::vector<StampedEvent>& stamped);

}  // namespace olvane::evdev::test
