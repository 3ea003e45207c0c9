// The tick count keeps our monotonic clock when the server's agrees with it and
// follows the server's when it does not.

#include <gtest/gtest.h>

#include "TickClock.h"

namespace olvane::x11 {
namespace {

constexpr std::int64_t kMs = TickClock::kNsPerMs;

TEST(TickClock, KeepsOurClockWhenTheServerAgrees) {
    const std::int64_t before = 5'000'000 * kMs + 300'000;
    const std::int64_t after = before + 2 * kMs;
    for (const std::uint32_t server : {5'000'000u, 5'000'001u, 5'000'002u, 4'999'997u}) {
        TickClock clock;
        clock.Calibrate(server, before, after);
        EXPECT_EQ(clock.Offset(), 0u) << server;
        EXPECT_EQ(clock.TickAt(before), 5'000'000u);
    }
}

TEST(TickClock, FollowsAServerOnAnotherClock) {
    TickClock clock;
    const std::int64_t before = 1'000 * kMs;
    clock.Calibrate(90'000'010u, before, before + 20 * kMs);
    EXPECT_EQ(clock.TickAt(before + 10 * kMs), 90'000'010u);
    // Behind us, and across the 32-bit wrap.
    clock.Calibrate(4'294'967'000u, 2'000'000 * kMs, 2'000'000 * kMs);
    EXPECT_EQ(clock.TickAt(2'000'000 * kMs + 500 * kMs), 204u);
}

TEST(TickClock, InstantOfATickIsItsMillisecondBoundary) {
    TickClock clock;
    const std::int64_t now = 777 * kMs + 400'000;  // 0.4 ms into tick 777
    EXPECT_EQ(clock.InstantOfTick(780, now), 780 * kMs);
    EXPECT_EQ(clock.InstantOfTick(777, now), 777 * kMs);
    EXPECT_EQ(clock.InstantOfTick(770, now), 770 * kMs);  // already passed
}

}  // namespace
}  // namespace olvane::x11
