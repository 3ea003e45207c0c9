// What playing a record sends through the playback device, and the desktop's
// size from a compositor's outputs: tables that need no kernel.

#include <gtest/gtest.h>
#include <linux/input.h>

#include <vector>

#include "DesktopArea.h"
#include "EventTranslation.h"
#include "MacroRecords.h"

namespace olvane::evdev {
namespace {

using test::At;
using test::kAnywhere;
using test::KeyDown;
using test::KeyUp;
using test::Motion;
using test::Mouse;

constexpr DeviceEvent kSyn{EV_SYN, SYN_REPORT, 0};

struct InjectionCase {
    const char* name;
    std::vector<EVENTMSG> records;
    std::vector<DeviceEvent> events;
    bool desktopKnown = true;
    int positionsLeftOut = 0;
};

class InjectionStepsTest : public ::testing::TestWithParam<InjectionCase> {};

TEST_P(InjectionStepsTest, PlaysTheRecordsAsTheseEvents) {
    PlaybackState state;
    if (GetParam().desktopKnown) {
        state.desktop = DesktopSize{1280, 800};
    }
    std::vector<DeviceEvent> events;
    for (const EVENTMSG& record : GetParam().records) {
        InjectionSteps(record, state, events);
    }
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(state.positionsLeftOut, GetParam().positionsLeftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Records, InjectionStepsTest,
    ::testing::Values(
        InjectionCase{"KeyByScanCode",
                      {At(KeyDown('Q', 0x10), 0), At(KeyUp('Q', 0x10), 0)},
                      {{EV_KEY, KEY_Q, 1}, kSyn, {EV_KEY, KEY_Q, 0}, kSyn}},
        InjectionCase{
            "ExtendedKey", {At(KeyDown(0x2E, 0x53, true), 0)}, {{EV_KEY, KEY_DELETE, 1}, kSyn}},
        InjectionCase{"ScanCodeZeroByTheVirtualKeysPosition",
                      {At({0x0100, 0xBF, 1, 0}, 0)},
                      {{EV_KEY, KEY_SLASH, 1}, kSyn}},
        InjectionCase{"RepeatOfAHeldKey",
                      {At(KeyDown('Q', 0x10), 0), At(KeyDown('Q', 0x10), 0)},
                      {{EV_KEY, KEY_Q, 1}, kSyn, {EV_KEY, KEY_Q, 2}, kSyn}},
        InjectionCase{"ReleaseOfAKeyNotHeldSendsNothing", {At(KeyUp('Q', 0x10), 0)}, {}},
        InjectionCase{"AKeyNoKeyboardHasSendsNothing", {At({0x0100, 0xFF, 1, 0}, 0)}, {}},
        InjectionCase{"MoveOntoTheDesktop",
                      {At(Mouse(0x0200, 100, 50), 0), At(Mouse(0x0200, 5000, -20), 0)},
                      {{EV_ABS, ABS_X, 100},
                       {EV_ABS, ABS_Y, 50},
                       kSyn,
                       {EV_ABS, ABS_X, 1279},
                       {EV_ABS, ABS_Y, 0},
                       kSyn}},
        InjectionCase{"ButtonAtAPositionMovesThereFirstUnlessThere",
                      {At(Mouse(0x0201, 10, 20), 0), At(Mouse(0x0202, 10, 20), 0)},
                      {{EV_ABS, ABS_X, 10},
                       {EV_ABS, ABS_Y, 20},
                       kSyn,
                       {EV_KEY, BTN_LEFT, 1},
                       kSyn,
                       {EV_KEY, BTN_LEFT, 0},
                       kSyn}},
        InjectionCase{"ButtonWhereThePointerIsMovesNothing",
                      {At(Mouse(0x0204), 0), At(Mouse(0x0205), 0)},
                      {{EV_KEY, BTN_RIGHT, 1}, kSyn, {EV_KEY, BTN_RIGHT, 0}, kSyn}},
        InjectionCase{"DoubleClickPlaysAsAPress",
                      {At(Mouse(0x0209), 0), At(Mouse(0x0208), 0)},
                      {{EV_KEY, BTN_MIDDLE, 1}, kSyn, {EV_KEY, BTN_MIDDLE, 0}, kSyn}},
        InjectionCase{"XButtons",
                      {At(Mouse(0x020B, kAnywhere, kAnywhere, 1), 0),
                       At(Mouse(0x020B, kAnywhere, kAnywhere, 2), 0)},
                      {{EV_KEY, BTN_SIDE, 1}, kSyn, {EV_KEY, BTN_EXTRA, 1}, kSyn}},
        InjectionCase{"WheelsWithTheirHighResolutionTwins",
                      {At(Mouse(0x020A, kAnywhere, kAnywhere, static_cast<std::uint32_t>(-360)), 0),
                       At(Mouse(0x020E, kAnywhere, kAnywhere, 120), 0)},
                      {{EV_REL, REL_WHEEL, -3},
                       {EV_REL, REL_WHEEL_HI_RES, -360},
                       kSyn,
                       {EV_REL, REL_HWHEEL, 1},
                       {EV_REL, REL_HWHEEL_HI_RES, 120},
                       kSyn}},
        InjectionCase{"PartOfANotchPlaysAsOneForward",
                      {At(Mouse(0x020A, kAnywhere, kAnywhere, 60), 0)},
                      {{EV_REL, REL_WHEEL, 1}, {EV_REL, REL_WHEEL_HI_RES, 120}, kSyn}},
        InjectionCase{"RelativeMotionWithoutZeroAxes",
                      {At(Motion(4, 0), 0), At(Motion(0, 0), 0), At(Motion(-1, 2), 0)},
                      {{EV_REL, REL_X, 4}, kSyn, {EV_REL, REL_X, -1}, {EV_REL, REL_Y, 2}, kSyn}},
        InjectionCase{"AMoveAfterRelativeMotionGoesThereAgain",
                      {At(Mouse(0x0200, 7, 7), 0), At(Motion(1, 1), 0), At(Mouse(0x0201, 7, 7), 0)},
                      {{EV_ABS, ABS_X, 7},
                       {EV_ABS, ABS_Y, 7},
                       kSyn,
                       {EV_REL, REL_X, 1},
                       {EV_REL, REL_Y, 1},
                       kSyn,
                       {EV_ABS, ABS_X, 7},
                       {EV_ABS, ABS_Y, 7},
                       kSyn,
                       {EV_KEY, BTN_LEFT, 1},
                       kSyn}},
        InjectionCase{"PositionsOfAnUnknownDesktopAreLeftOut",
                      {At(Mouse(0x0200, 7, 7), 0), At(Mouse(0x0201, 7, 7), 0)},
                      {{EV_KEY, BTN_LEFT, 1}, kSyn},
                      false,
                      2},
        InjectionCase{
            "NoInputSendsNothing", {At({0x004B, 0, 0, 0}, 0), At({0x0400, 1, 2, 3}, 0)}, {}}),
    [](const ::testing::TestParamInfo<InjectionCase>& param) {
        return std::string(param.param.name);
    });

TEST(DesktopArea, AnOutputsLogicalBoxFollowsItsScaleAndTurn) {
    const OutputBox plain = LogicalBox(0, 0, 2560, 1440, 2, 0);
    EXPECT_EQ(plain.width, 1280);
    EXPECT_EQ(plain.height, 720);
    const OutputBox turned = LogicalBox(1280, 0, 1920, 1080, 1, 1);  // WL_OUTPUT_TRANSFORM_90
    EXPECT_EQ(turned.x, 1280);
    EXPECT_EQ(turned.width, 1080);
    EXPECT_EQ(turned.height, 1920);
}

TEST(DesktopArea, TheDesktopHoldsEveryOutput) {
    EXPECT_EQ(SizeOfOutputs({{0, 0, 1280, 800}}), (DesktopSize{1280, 800}));
    // Side by side, one taller and left of the origin.
    EXPECT_EQ(SizeOfOutputs({{-1920, 0, 1920, 1200}, {0, 100, 1280, 800}}),
              (DesktopSize{3200, 1200}));
    // An output without a mode yet counts for nothing.
    EXPECT_EQ(SizeOfOutputs({{0, 0, 0, 0}, {0, 0, 800, 600}}), (DesktopSize{800, 600}));
    EXPECT_EQ(SizeOfOutputs({}), std::nullopt);
}

}  // namespace
}  // namespace olvane::evdev
