#pragma once
// Whole pixels of pointer motion out of the distances that devices report,
// which may be fractions of one, for the recorders of relative motion. No
// system header.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "MessageKinds.h"

namespace olvane {

// Sums the distances of a pointer device and hands out the whole pixels of the
// sum as they come together, keeping the rest: however many small motions
// come, what has been handed out never falls a pixel or more short of their
// true total, and nothing is lost.
class MotionAccumulator {
public:
    // What has come together in whole pixels, which leaves the sum; {0, 0}
    // while less than a pixel has gathered on either axis. A distance that is
    // no number adds nothing.
    Motion Add(double dx, double dy) { return {Take(x_, dx), Take(y_, dy)}; }
    void Reset() { x_ = y_ = 0; }

private:
    static std::int32_t Take(double& sum, double distance) {
        if (std::isfinite(distance)) {
            sum += distance;
        }
        constexpr double kMax = std::numeric_limits<std::int32_t>::max();
        constexpr double kMin = std::numeric_limits<std::int32_t>::min();
        const double whole = std::trunc(sum < kMin ? kMin : sum > kMax ? kMax : sum);
        sum -= whole;
        return static_cast<std::int32_t>(whole);
    }

    double x_ = 0;
    double y_ = 0;
};

// An axis that reports positions rather than distances (a tablet, the pointer
// of a remote desktop or of a virtual machine), turned into distances in the
// pixels of the screen that its range spans: the distance from one reading to
// the next. The first reading only says where the axis is.
class AbsoluteAxis {
public:
    // The axis's range and the screen's pixels that it spans; an empty range
    // moves nothing.
    AbsoluteAxis(double min, double max, double pixels)
        : min_(min), scale_(max > min ? pixels / (max - min) : 0) {}

    double Moved(double value) {
        const double position = (value - min_) * scale_;
        const double moved = last_ ? position - *last_ : 0;
        last_ = position;
        return moved;
    }

private:
    double min_;
    double scale_;
    std::optional<double> last_;
};

}  // namespace olvane
