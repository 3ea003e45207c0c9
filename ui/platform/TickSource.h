#pragma once

#include <cstdint>

namespace olvane {

// GetTickCount's role: milliseconds from a fixed start, unsigned 32-bit, wrapping.
// Only differences are used, taken modulo 2^32.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual std::uint32_t Now() = 0;
};

}  // namespace olvane
