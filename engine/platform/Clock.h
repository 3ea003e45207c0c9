#pragma once

#include <cstdint>

namespace olvane {

// Two readings of the system's millisecond clock, both unsigned 32-bit and
// wrapping after about 49.7 days: differences between two readings of the same
// kind are taken modulo 2^32.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the system started, the clock of every input event's
    // time: recordings measure their events from it. It may move in steps much
    // coarser than a millisecond (about 16 ms on Windows).
    virtual std::uint32_t TickCount() = 0;
    // The same timeline at a resolution of one millisecond: monotonic, within
    // one step of TickCount. Playback schedules by it, so that the gaps it
    // keeps are the recorded ones and not whole steps of the tick.
    virtual std::uint32_t FineTickCount() = 0;
};

}  // namespace olvane
