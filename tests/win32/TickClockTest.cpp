// The two readings of the Windows clock: the fine one must stay on the tick
// count's timeline, since a played event's time is a fine reading.

#include <gtest/gtest.h>

#include "TickClock.h"

namespace olvane::win32 {
namespace {

// Well above the tick's step (about 16 ms; Wine's tick may be updated late
// under load), far below the distance to any other timeline.
constexpr std::int32_t kAllowedMs = 100;

TEST(TickClock, FineReadingStaysOnTheTickTimeline) {
    TickClock clock;
    const DWORD first = GetTickCount();
    // Over a few of the tick's steps, each fine reading bracketed by two ticks.
    while (GetTickCount() - first < 50) {
        const DWORD before = GetTickCount();
        const std::uint32_t fine = clock.FineTickCount();
        const DWORD after = GetTickCount();
        ASSERT_GT(static_cast<std::int32_t>(fine - before), -kAllowedMs);
        ASSERT_GT(static_cast<std::int32_t>(after - fine), -kAllowedMs);
    }
}

TEST(TickClock, FineReadingNeverGoesBack) {
    TickClock clock;
    const DWORD first = GetTickCount();
    std::uint32_t last = clock.FineTickCount();
    while (GetTickCount() - first < 50) {
        const std::uint32_t fine = clock.FineTickCount();
        ASSERT_GE(static_cast<std::int32_t>(fine - last), 0);
        last = fine;
    }
}

}  // namespace
}  // namespace olvane::win32
