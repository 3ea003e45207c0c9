#include "TickClock.h"

#include <time.h>

namespace olvane::x11 {
namespace {

// A server that stamps with the coarse monotonic clock lags by up to a jiffy.
constexpr std::int32_t kSameClockToleranceMs = 5;

}  // namespace

std::int64_t TickClock::NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void TickClock::Calibrate(std::uint32_t serverTime, std::int64_t beforeNs, std::int64_t afterNs) {
    const auto ours = static_cast<std::uint32_t>(beforeNs / kNsPerMs);
    const auto oursAfter = static_cast<std::uint32_t>(afterNs / kNsPerMs);
    const auto early = static_cast<std::int32_t>(serverTime - ours);
    const auto late = static_cast<std::int32_t>(serverTime - oursAfter);
    if (early >= -kSameClockToleranceMs && late <= kSameClockToleranceMs) {
        offset_ = 0;
        return;
    }
    const auto middle = static_cast<std::uint32_t>((beforeNs + afterNs) / 2 / kNsPerMs);
    offset_ = serverTime - middle;
}

}  // namespace olvane::x11
