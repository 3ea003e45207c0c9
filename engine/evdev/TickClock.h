#pragma once
// The layer's tick count (GetTickCount's role): CLOCK_MONOTONIC in whole
// milliseconds, truncated to 32 bits. The device layer has the kernel stamp
// every event on that clock, so a recorded event's time is its kernel stamp,
// not the moment it was read.

#include <cstdint>

namespace olvane::evdev {

class TickClock {
public:
    static constexpr std::int64_t kNsPerMs = 1'000'000;

    static std::int64_t NowNs();
    static std::uint32_t Now() { return TickOfNs(NowNs()); }
    static std::uint32_t TickOfNs(std::int64_t ns) {
        return static_cast<std::uint32_t>(ns / kNsPerMs);
    }
    // The tick of a kernel stamp (an input_event's seconds and microseconds).
    static std::uint32_t TickOfStamp(std::int64_t seconds, std::int64_t microseconds) {
        return static_cast<std::uint32_t>(seconds * 1000 + microseconds / 1000);
    }
};

}  // namespace olvane::evdev
