#pragma once

#include "platform/TickSource.h"

namespace olvane {

// Ticks from the standard library's steady clock, cut to 32 bits.
class SteadyTickSource final : public TickSource {
public:
    std::uint32_t Now() override;
};

}  // namespace olvane
