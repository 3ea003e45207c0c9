#pragma once
// The x and y of an XInput 2 raw event, whose values come only for the axes
// its mask names, in the order of their numbers. Display-free.

#include <X11/extensions/XInput2.h>

#include <optional>

namespace olvane::x11 {

// Axes 0 and 1, as the device reported them (distances or positions); none for
// an axis the event does not carry (a wheel's motion carries only its own).
struct AxisValues {
    std::optional<double> x;
    std::optional<double> y;
};

AxisValues XAndYOf(const XIValuatorState& valuators, const double* values);

}  // namespace olvane::x11
