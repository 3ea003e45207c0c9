// What raw mouse reports record as relative motion, without a desktop.

#include "RawMouseMotion.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace olvane::win32 {
namespace {

constexpr VirtualDesk kPrimary{0, 0, 1280, 1024};
constexpr VirtualDesk kDesk{-1920, 0, 3200, 1080};
const HANDLE kMouse = reinterpret_cast<HANDLE>(0x10);
const HANDLE kTablet = reinterpret_cast<HANDLE>(0x20);

RAWMOUSE Report(USHORT flags, LONG x, LONG y, ULONG extra = 0) {
    RAWMOUSE mouse{};
    mouse.usFlags = flags;
    mouse.lLastX = x;
    mouse.lLastY = y;
    mouse.ulExtraInformation = extra;
    return mouse;
}

struct Step {
    HANDLE device;
    RAWMOUSE mouse;
    std::optional<Motion> recorded;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

TEST(RawMouseMotion, ReportsBecomeMotionInWholePixels) {
    const Scenario scenarios[] = {
        {"relative reports are their distances",
         {{kMouse, Report(MOUSE_MOVE_RELATIVE, 5, -3), Motion{5, -3}},
          {kMouse, Report(MOUSE_MOVE_RELATIVE, -1, 0), Motion{-1, 0}},
          {kMouse, Report(MOUSE_MOVE_RELATIVE, 0, 0), std::nullopt},  // a button's report
          {kMouse, Report(MOUSE_MOVE_RELATIVE | MOUSE_MOVE_NOCOALESCE, 0, 2), Motion{0, 2}}}},
        {"what a playback of ours made is left out",
         {{kMouse, Report(MOUSE_MOVE_RELATIVE, 5, 5, 0x4F4C564E), std::nullopt},
          {kMouse, Report(MOUSE_MOVE_RELATIVE, 5, 5, 0x1234), Motion{5, 5}}}},
        {"an absolute device moves from where it was, across the primary screen",
         {{kTablet, Report(MOUSE_MOVE_ABSOLUTE, 0, 0), std::nullopt},  // where it is
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE, 65535, 65535), Motion{1280, 1024}},
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE, 32767, 65535), Motion{-640, 0}}}},
        {"fractions of a pixel add up",
         // 65535 / 1280 units make a pixel: 20 units are less than half of one.
         {{kTablet, Report(MOUSE_MOVE_ABSOLUTE, 1000, 0), std::nullopt},
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE, 1020, 0), std::nullopt},
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE, 1040, 0), std::nullopt},
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE, 1060, 0), Motion{1, 0}}}},
        {"the virtual desktop's span, when the report says so",
         {{kTablet, Report(MOUSE_MOVE_ABSOLUTE | MOUSE_VIRTUAL_DESKTOP, 0, 0), std::nullopt},
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE | MOUSE_VIRTUAL_DESKTOP, 65535, 32767),
           Motion{3200, 539}}}},
        {"each device from its own last position; relative ones unaffected",
         {{kTablet, Report(MOUSE_MOVE_ABSOLUTE, 65535, 0), std::nullopt},
          {kMouse, Report(MOUSE_MOVE_RELATIVE, 3, 4), Motion{3, 4}},
          {kMouse, Report(MOUSE_MOVE_ABSOLUTE, 0, 0), std::nullopt},
          {kTablet, Report(MOUSE_MOVE_ABSOLUTE, 0, 0), Motion{-1280, 0}}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        RawMouseMotion motion;
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = scenario.steps[i];
            const std::optional<olvane::EVENTMSG> record =
                motion.Take(step.device, step.mouse, 1000 + static_cast<DWORD>(i), kPrimary, kDesk);
            ASSERT_EQ(record.has_value(), step.recorded.has_value());
            if (record) {
                EXPECT_EQ(record->message, kRelativeMotion);
                EXPECT_EQ(MotionOf(*record), *step.recorded);
                EXPECT_EQ(record->time, 1000 + i);
                EXPECT_EQ(record->hwnd, 0u);
            }
        }
    }
}

TEST(RawMouseMotion, AResetForgetsFractionsAndPositions) {
    RawMouseMotion motion;
    motion.Take(kTablet, Report(MOUSE_MOVE_ABSOLUTE, 0, 0), 0, kPrimary, kDesk);
    motion.Take(kTablet, Report(MOUSE_MOVE_ABSOLUTE, 40, 0), 0, kPrimary, kDesk);
    motion.Reset();
    // The tablet's next report only says where it is again.
    EXPECT_FALSE(motion.Take(kTablet, Report(MOUSE_MOVE_ABSOLUTE, 65535, 0), 0, kPrimary, kDesk));
    EXPECT_FALSE(
        motion.Take(kTablet, Report(MOUSE_MOVE_ABSOLUTE, 65535 - 40, 0), 0, kPrimary, kDesk));
}

}  // namespace
}  // namespace olvane::win32
