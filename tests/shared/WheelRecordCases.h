#pragma once
// What a wheel record's hwnd plays, the same on every platform: each platform's
// translation test plays these through its own layer.

#include <cstdint>

namespace olvane::test {

struct WheelRecordCase {
    const char* name;
    std::uint32_t hwnd;
    int notches;
    bool forward;
};

inline constexpr std::int32_t kNotch = 120;

inline constexpr WheelRecordCase kWheelRecordCases[] = {
    {"one notch forward", 120, 1, true},
    {"two notches forward", 240, 2, true},
    {"one notch back", static_cast<std::uint32_t>(-kNotch), 1, false},
    {"three notches back", static_cast<std::uint32_t>(-3 * kNotch), 3, false},
    {"no delta: one notch forward", 0, 1, true},
    {"part of a notch: one notch forward", 60, 1, true},
    {"part of a notch back: one notch forward", static_cast<std::uint32_t>(-100), 1, true},
    {"a window handle: one notch forward", 0x00340F2Au, 1, true},
    {"the largest delta: one notch forward", 0x7FFFFFFFu, 1, true},
    {"the smallest delta: one notch forward", 0x80000000u, 1, true},
    {"exactly the cap", 100 * kNotch, 100, true},
    {"one beyond the cap", 101 * kNotch, 100, true},
    {"far beyond the cap", static_cast<std::uint32_t>(100000 * kNotch), 100, true},
    {"far beyond the cap backwards", static_cast<std::uint32_t>(-100000 * kNotch), 100, false},
};

}  // namespace olvane::test
