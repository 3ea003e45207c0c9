#pragma once
// How far a wheel record turns the wheel when it is played, the same on every
// platform. A record's hwnd holds the signed delta, 120 a notch; a non-zero
// multiple of 120 plays that many notches its way, at most kMaxWheelNotches,
// and anything else (0, a window handle another recorder wrote, part of a
// notch) plays one notch forward.

#include <cstdint>
#include <cstdlib>

namespace olvane {

inline constexpr std::int32_t kWheelNotch = 120;
// A wheel record never plays more notches than this, whatever its hwnd says.
inline constexpr int kMaxWheelNotches = 100;

struct WheelNotches {
    int count = 1;
    bool forward = true;  // away from the user, or to the right
    // The delta that plays them at once: count notches, signed by direction.
    std::int32_t Delta() const { return (forward ? 1 : -1) * count * kWheelNotch; }
};

inline WheelNotches NotchesOfWheelRecord(std::uint32_t hwnd) {
    const auto delta = static_cast<std::int32_t>(hwnd);
    if (delta == 0 || delta % kWheelNotch != 0) {
        return {};
    }
    const std::int64_t count = std::llabs(static_cast<std::int64_t>(delta)) / kWheelNotch;
    return {count > kMaxWheelNotches ? kMaxWheelNotches : static_cast<int>(count), delta > 0};
}

}  // namespace olvane
