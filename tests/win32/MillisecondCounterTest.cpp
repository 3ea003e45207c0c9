// Where the performance counter's milliseconds begin, on counters of the
// frequencies that systems have: a playback's waits end on those boundaries.

#include <gtest/gtest.h>

#include "MillisecondCounter.h"

namespace olvane::win32 {
namespace {

class MillisecondCounterTest : public ::testing::TestWithParam<LONGLONG> {};

// The common 10 MHz, the ACPI timer's, the HPET's, a processor clock's, one
// that is no whole number of counts per millisecond, and the coarsest allowed.
INSTANTIATE_TEST_SUITE_P(Frequencies, MillisecondCounterTest,
                         ::testing::Values(10'000'000, 3'579'545, 14'318'180, 2'995'200'000,
                                           1'234'567, 1000));

TEST_P(MillisecondCounterTest, EachMillisecondBeginsAtItsFirstCount) {
    const MillisecondCounter counter(GetParam());
    ASSERT_TRUE(counter.Available());
    // Around the start, across a second, and some years after the system started.
    const std::uint64_t years = 3ull * 365 * 24 * 3600 * 1000;
    for (const std::uint64_t base : {std::uint64_t{1}, std::uint64_t{998}, years}) {
        for (std::uint64_t ms = base; ms < base + 2010; ++ms) {
            const LONGLONG first = counter.CountsAtMs(ms);
            ASSERT_EQ(counter.MsAt(first), ms) << ms;
            ASSERT_EQ(counter.MsAt(first - 1), ms - 1) << ms;
        }
    }
}

TEST_P(MillisecondCounterTest, HundredNsBetweenRoundsUpAndNeverGoesBelowZero) {
    const LONGLONG frequency = GetParam();
    const MillisecondCounter counter(frequency);
    const LONGLONG start = 5 * frequency + 17;
    EXPECT_EQ(counter.HundredNsBetween(start, start), 0);
    EXPECT_EQ(counter.HundredNsBetween(start, start - 1), 0);
    EXPECT_EQ(counter.HundredNsBetween(start, start + 3 * frequency), 30'000'000);
    EXPECT_GE(counter.HundredNsBetween(start, start + 1), 1);
    // From one millisecond's first count to the next one's: a millisecond, to
    // within a count (rounded up).
    const LONGLONG slack = 10'000'000 / frequency + 1;
    for (std::uint64_t ms = 5000; ms < 5100; ++ms) {
        const LONGLONG span =
            counter.HundredNsBetween(counter.CountsAtMs(ms), counter.CountsAtMs(ms + 1));
        ASSERT_LE(span, 10'000 + slack) << ms;
        ASSERT_GE(span, 10'000 - slack) << ms;
    }
}

TEST(MillisecondCounter, ACounterCoarserThanAMillisecondIsNotUsed) {
    EXPECT_FALSE(MillisecondCounter(999).Available());
    EXPECT_FALSE(MillisecondCounter(0).Available());
    EXPECT_TRUE(MillisecondCounter().Available());  // the system's
}

}  // namespace
}  // namespace olvane::win32
