// Which of a raw event's values are the x and y axes: the values come only for
// the axes its mask names, in the order of their numbers.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "keys/RawValuators.h"

namespace olvane::x11 {
namespace {

struct ValuatorCase {
    const char* name;
    std::vector<int> axes;  // the mask's bits
    std::vector<double> values;
    std::optional<double> x;
    std::optional<double> y;
};

TEST(RawValuators, XAndYAreAxesZeroAndOneWhereTheMaskHasThem) {
    const ValuatorCase cases[] = {
        {"both", {0, 1}, {5, -3}, 5.0, -3.0},
        {"x alone", {0}, {2.5}, 2.5, std::nullopt},
        {"y alone, its value first", {1}, {-7}, std::nullopt, -7.0},
        {"a wheel's axes only", {2, 3}, {15, 0}, std::nullopt, std::nullopt},
        {"y and a wheel", {1, 3}, {4, 15}, std::nullopt, 4.0},
        {"all four", {0, 1, 2, 3}, {1, 2, 3, 4}, 1.0, 2.0},
        {"nothing", {}, {}, std::nullopt, std::nullopt},
    };
    for (const ValuatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char mask[2] = {};
        for (const int axis : c.axes) {
            XISetMask(mask, axis);
        }
        const XIValuatorState state{static_cast<int>(sizeof mask), mask, nullptr};
        const AxisValues values = XAndYOf(state, c.values.data());
        EXPECT_EQ(values.x, c.x);
        EXPECT_EQ(values.y, c.y);
    }
}

TEST(RawValuators, AnEmptyMaskReadsNoValue) {
    const XIValuatorState state{0, nullptr, nullptr};
    const AxisValues values = XAndYOf(state, nullptr);
    EXPECT_FALSE(values.x);
    EXPECT_FALSE(values.y);
}

}  // namespace
}  // namespace olvane::x11
