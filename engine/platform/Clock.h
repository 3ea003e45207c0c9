#pragma once

#include <cstdint>

namespace olvane {

// Milliseconds since the system started, unsigned 32-bit, wrapping after about
// 49.7 days. Recorded event times are on the same clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickCount() = 0;
};

}  // namespace olvane
