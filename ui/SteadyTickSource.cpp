#include "SteadyTickSource.h"

#include <chrono>

namespace olvane {

std::uint32_t SteadyTickSource::Now() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace olvane
