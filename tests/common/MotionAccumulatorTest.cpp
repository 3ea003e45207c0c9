// Whole pixels out of fractional distances, and positions of an absolute axis
// as distances.

#include "MotionAccumulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace olvane {
namespace {

TEST(MotionAccumulator, FractionsAddUpAndNoneIsLost) {
    MotionAccumulator sum;
    Motion total;
    // A thousand motions of a third of a pixel right and a seventh up.
    for (int i = 0; i < 1000; ++i) {
        const Motion moved = sum.Add(1.0 / 3, -1.0 / 7);
        total.dx += moved.dx;
        total.dy += moved.dy;
        EXPECT_LE(std::abs(moved.dx), 1);
        EXPECT_LE(std::abs(moved.dy), 1);
    }
    EXPECT_EQ(total, (Motion{333, -142}));
}

TEST(MotionAccumulator, HandsOutWholePixelsAndKeepsTheRest) {
    const struct {
        double dx;
        double dy;
        Motion moved;
    } steps[] = {
        // Binary fractions, as the X server's raw values are (32 bits of fraction).
        {0.75, -0.75, {0, 0}},                    // less than a pixel either way
        {0.75, -0.75, {1, -1}},                   // 1.5 and -1.5: one each, a half kept
        {-0.25, 0.25, {0, 0}},                    // back to a quarter
        {5, -5, {5, -5}},                         // 5.25 and -5.25
        {0.75, -0.75, {1, -1}},                   // what was kept makes the pixel
        {NAN, INFINITY, {0, 0}}, {1, 1, {1, 1}},  // no number added nothing
    };
    MotionAccumulator sum;
    for (const auto& step : steps) {
        EXPECT_EQ(sum.Add(step.dx, step.dy), step.moved) << step.dx << ", " << step.dy;
    }
}

TEST(MotionAccumulator, ResetForgetsWhatWasKept) {
    MotionAccumulator sum;
    EXPECT_EQ(sum.Add(0.9, -0.9), (Motion{0, 0}));
    sum.Reset();
    EXPECT_EQ(sum.Add(0.2, -0.2), (Motion{0, 0}));
    EXPECT_EQ(sum.Add(0.7, -0.7), (Motion{0, 0}));
}

TEST(MotionAccumulator, DistancesBeyondThirtyTwoBitsStopAtTheirEnds) {
    MotionAccumulator sum;
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(sum.Add(1e12, -1e12), (Motion{kMax, kMin}));
}

TEST(AbsoluteAxis, PositionsBecomeDistancesAcrossTheScreen) {
    // A tablet's 0..32767 across a screen 1280 pixels wide.
    AbsoluteAxis axis(0, 32767, 1280);
    EXPECT_EQ(axis.Moved(16384), 0);  // where it first is moves nothing
    EXPECT_NEAR(axis.Moved(16384 + 32767.0 / 2), 640, 1e-9);
    EXPECT_NEAR(axis.Moved(0), -1280 * (16384 + 32767.0 / 2) / 32767, 1e-9);
    EXPECT_EQ(axis.Moved(0), 0);
}

TEST(AbsoluteAxis, ARangeThatDoesNotStartAtZeroOrIsEmpty) {
    AbsoluteAxis offset(-100, 100, 400);
    EXPECT_EQ(offset.Moved(-100), 0);
    EXPECT_NEAR(offset.Moved(100), 400, 1e-9);
    AbsoluteAxis empty(5, 5, 1000);
    EXPECT_EQ(empty.Moved(5), 0);
    EXPECT_EQ(empty.Moved(900), 0);
}

}  // namespace
}  // namespace olvane
