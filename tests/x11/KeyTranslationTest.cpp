// Table tests of the display-free translations between X input and records.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <optional>
#include <vector>

#include "MessageKindCases.h"
#include "WheelRecordCases.h"
#include "keys/EventTranslation.h"
#include "keys/KeyTable.h"
#include "keys/VirtualKeys.h"

namespace olvane::x11 {
namespace {

struct KeyRecordCase {
    bool down;
    bool alt;
    bool control;
    std::uint32_t message;
};

TEST(KeyRecords, MessageFollowsAltWithoutControl) {
    const KeyRecordCase cases[] = {
        {true, false, false, kWmKeyDown},   {false, false, false, kWmKeyUp},
        {true, true, false, kWmSysKeyDown}, {false, true, false, kWmSysKeyUp},
        {true, true, true, kWmKeyDown},     {false, true, true, kWmKeyUp},
        {true, false, true, kWmKeyDown},
    };
    for (const KeyRecordCase& row : cases) {
        const EVENTMSG record = KeyRecord(row.down, KeyIdentity{'X', keys::ScanCode{0x2D, false}},
                                          row.alt, row.control, 7);
        EXPECT_EQ(record.message, row.message) << row.down << row.alt << row.control;
    }
}

TEST(KeyRecords, CodesRepeatCountAndExtendedFlag) {
    const EVENTMSG plain =
        KeyRecord(true, KeyIdentity{'A', keys::ScanCode{0x1E, false}}, false, false, 42);
    EXPECT_EQ(plain.paramL, 0x1E41u);
    EXPECT_EQ(plain.paramH, 1u);
    EXPECT_EQ(plain.time, 42u);
    EXPECT_EQ(plain.hwnd, 0u);
    const EVENTMSG extended =
        KeyRecord(false, KeyIdentity{0x26, keys::ScanCode{0x48, true}}, false, false, 0);
    EXPECT_EQ(extended.paramL, 0x4826u);
    EXPECT_EQ(extended.paramH, 0x8001u);
}

using keys::kVkLMenu;
using keys::kVkMenu;
using keys::kVkRMenu;
using keys::kVkRShift;
using keys::kVkShift;

struct DescribedKeyCase {
    const char* name;
    unsigned keycode;
    std::uint32_t plain;
    std::uint32_t shifted;
    bool evdev;
    std::uint8_t vk;
    std::uint8_t vkNumLock;
    std::uint8_t sidedVk;
    keys::ScanCode scan;
};

// Keys of a server's mapping as records name them. Keycode 92 (evdev 84) is
// no key of a PC keyboard; layouts put AltGr there, which tools type with.
const DescribedKeyCase kDescribedKeys[] = {
    {"q", 24, XK_q, XK_Q, true, 'Q', 'Q', 0, {0x10, false}},
    {"right Alt", 108, XK_Alt_R, XK_Meta_R, true, kVkMenu, kVkMenu, kVkRMenu, {0x38, true}},
    {"AltGr", 108, XK_ISO_Level3_Shift, 0, true, kVkMenu, kVkMenu, kVkRMenu, {0x38, true}},
    {"virtual AltGr", 92, XK_ISO_Level3_Shift, 0, true, kVkMenu, kVkMenu, kVkRMenu, {0x38, true}},
    {"Shift_R elsewhere", 240, XK_Shift_R, 0, true, kVkShift, kVkShift, kVkRShift, {0x36, false}},
    {"Mode_switch", 203, XK_Mode_switch, 0, true, 0, 0, 0, {}},
    {"keypad 7", 79, XK_KP_Home, XK_KP_7, true, 0x24, 0x67, 0, {0x47, false}},
    {"an unplaced letter", 250, XK_x, XK_X, true, 'X', 'X', 0, {}},
    // An old server's keycodes, not evdev codes: the position from the virtual key.
    {"AltGr, old", 113, XK_ISO_Level3_Shift, 0, false, kVkMenu, kVkMenu, kVkLMenu, {0x38, false}},
    {"a, old", 10, XK_a, XK_A, false, 'A', 'A', 0, {0x1E, false}},
};

TEST(DescribedKeys, FromKeycodeAndKeysyms) {
    for (const DescribedKeyCase& row : kDescribedKeys) {
        SCOPED_TRACE(row.name);
        const KeyInfo key = DescribeKey(row.keycode, row.plain, row.shifted, row.evdev);
        EXPECT_EQ(key.vk, row.vk);
        EXPECT_EQ(key.vkNumLock, row.vkNumLock);
        EXPECT_EQ(key.sidedVk, row.sidedVk);
        EXPECT_EQ(key.scan, row.scan);
    }
}

// The virtual AltGr's records play on the right Alt's keycode, where the
// layout has AltGr too.
TEST(DescribedKeys, TheVirtualAltGrPlaysAsTheRightAlt) {
    const KeyInfo key = DescribeKey(92, XK_ISO_Level3_Shift, 0, true);
    const EVENTMSG record = KeyRecord(true, KeyIdentity{key.vk, key.scan}, true, false, 0);
    EXPECT_EQ(record.paramL, 0x3812u);
    EXPECT_EQ(record.paramH, 0x8001u);
    std::vector<InjectionStep> steps;
    InjectionSteps(record, std::nullopt, steps);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].code, 108u);
}

struct PointerCase {
    PointerKind kind;
    unsigned button;
    bool recorded;
    std::uint32_t message;
    std::uint32_t hwnd;
};

TEST(PointerRecords, ButtonsWheelsAndMoves) {
    const PointerCase cases[] = {
        {PointerKind::Motion, 0, true, kWmMouseMove, 0},
        {PointerKind::Press, 1, true, kWmLButtonDown, 0},
        {PointerKind::Release, 1, true, kWmLButtonUp, 0},
        {PointerKind::Press, 2, true, kWmMButtonDown, 0},
        {PointerKind::Release, 2, true, kWmMButtonUp, 0},
        {PointerKind::Press, 3, true, kWmRButtonDown, 0},
        {PointerKind::Release, 3, true, kWmRButtonUp, 0},
        {PointerKind::Press, 4, true, kWmMouseWheel, 120},
        {PointerKind::Press, 5, true, kWmMouseWheel, static_cast<std::uint32_t>(-120)},
        {PointerKind::Press, 6, true, kWmMouseHWheel, static_cast<std::uint32_t>(-120)},
        {PointerKind::Press, 7, true, kWmMouseHWheel, 120},
        {PointerKind::Release, 4, false, 0, 0},
        {PointerKind::Release, 7, false, 0, 0},
        {PointerKind::Press, 8, true, kWmXButtonDown, kXButton1},
        {PointerKind::Release, 9, true, kWmXButtonUp, kXButton2},
        {PointerKind::Press, 10, false, 0, 0},
    };
    for (const PointerCase& row : cases) {
        SCOPED_TRACE(row.button);
        const auto record = PointerRecord(row.kind, row.button, 300, 200, 9);
        ASSERT_EQ(record.has_value(), row.recorded);
        if (record) {
            EXPECT_EQ(record->message, row.message);
            EXPECT_EQ(record->paramL, 300u);
            EXPECT_EQ(record->paramH, 200u);
            EXPECT_EQ(record->time, 9u);
            EXPECT_EQ(record->hwnd, row.hwnd);
        }
    }
}

InjectionStep Motion(int x, int y) {
    return InjectionStep{StepKind::Motion, false, 0, 0, x, y};
}
InjectionStep MotionBy(int dx, int dy) {
    return InjectionStep{StepKind::MotionBy, false, 0, 0, dx, dy};
}
InjectionStep Button(unsigned button, bool press) {
    return InjectionStep{StepKind::Button, press, button, 0, 0, 0};
}
InjectionStep Key(unsigned keycode, bool press, std::uint8_t vk) {
    return InjectionStep{StepKind::Key, press, keycode, vk, 0, 0};
}

std::uint32_t Signed(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

struct StepCase {
    const char* name;
    EVENTMSG event;
    std::optional<Point> pointer;
    std::vector<InjectionStep> steps;
};

std::uint32_t Delta(int delta) {
    return static_cast<std::uint32_t>(delta);
}

TEST(InjectionSteps, FromRecords) {
    const std::vector<StepCase> cases = {
        {"key by scan code", {kWmKeyDown, 0x1E41, 1, 0, 0}, {}, {Key(38, true, 'A')}},
        {"system key up", {kWmSysKeyUp, 0x3812, 1, 0, 0}, {}, {Key(64, false, 0x12)}},
        {"extended key", {kWmKeyDown, 0x4826, 0x8001, 0, 0}, {}, {Key(111, true, 0x26)}},
        {"no scan code: by vk", {kWmKeyDown, 0x005A, 1, 0, 0}, {}, {Key(0, true, 'Z')}},
        {"move", {kWmMouseMove, 10, 20, 0, 0}, Point{10, 20}, {Motion(10, 20)}},
        {"click where the pointer is",
         {kWmLButtonDown, 10, 20, 0, 0},
         Point{10, 20},
         {Button(1, true)}},
        {"click elsewhere moves first",
         {kWmRButtonUp, 5, 6, 0, 0},
         Point{10, 20},
         {Motion(5, 6), Button(3, false)}},
        {"pointer unknown", {kWmMButtonDown, 5, 6, 0, 0}, {}, {Motion(5, 6), Button(2, true)}},
        {"where the pointer is: nothing moves",
         {kWmLButtonDown, kWherePointerIs, kWherePointerIs, 0, 0},
         Point{10, 20},
         {Button(1, true)}},
        {"where the pointer is, wherever that is",
         {kWmXButtonUp, kWherePointerIs, kWherePointerIs, 0, kXButton2},
         {},
         {Button(9, false)}},
        {"a wheel where the pointer is",
         {kWmMouseWheel, kWherePointerIs, kWherePointerIs, 0, 120},
         Point{10, 20},
         {Button(4, true), Button(4, false)}},
        {"one coordinate alone is a position",
         {kWmLButtonDown, kWherePointerIs, 7, 0, 0},
         Point{10, 20},
         {Motion(INT32_MIN, 7), Button(1, true)}},
        {"double-click plays as a press",
         {kWmLButtonDblClk, 1, 1, 0, 0},
         Point{1, 1},
         {Button(1, true)}},
        {"second X button", {kWmXButtonDown, 1, 1, 0, kXButton2}, Point{1, 1}, {Button(9, true)}},
        {"first X button", {kWmXButtonUp, 1, 1, 0, kXButton1}, Point{1, 1}, {Button(8, false)}},
        {"two notches back",
         {kWmMouseWheel, 1, 1, 0, Delta(-240)},
         Point{1, 1},
         {Button(5, true), Button(5, false), Button(5, true), Button(5, false)}},
        {"one notch right",
         {kWmMouseHWheel, 1, 1, 0, 120},
         Point{1, 1},
         {Button(7, true), Button(7, false)}},
        {"one notch left",
         {kWmMouseHWheel, 1, 1, 0, Delta(-120)},
         Point{1, 1},
         {Button(6, true), Button(6, false)}},
        {"no delta: one notch forward",
         {kWmMouseWheel, 1, 1, 0, 0},
         Point{1, 1},
         {Button(4, true), Button(4, false)}},
        {"delta off the notch: one notch forward",
         {kWmMouseWheel, 1, 1, 0, Delta(-100)},
         Point{1, 1},
         {Button(4, true), Button(4, false)}},
        {"a window handle: one notch forward",
         {kWmMouseHWheel, 1, 1, 0, 0x00340F2Au},
         Point{1, 1},
         {Button(7, true), Button(7, false)}},
        {"no input message", {0x0113, 1, 1, 0, 0}, Point{1, 1}, {}},
        {"char message", {0x0102, 0x41, 1, 0, 0}, {}, {}},
        // Relative motion moves by its distance, in parts where XTEST's 16 bits
        // do not hold it, whether or not the player knows where the pointer is.
        {"a motion",
         {kRelativeMotion, Signed(5), Signed(-3), 0, 0},
         Point{1, 1},
         {MotionBy(5, -3)}},
        {"a motion along one axis", {kRelativeMotion, 0, Signed(-7), 0, 0}, {}, {MotionBy(0, -7)}},
        {"no motion", {kRelativeMotion, 0, 0, 0, 0}, Point{1, 1}, {}},
        {"the most motion one request holds",
         {kRelativeMotion, Signed(32767), Signed(-32767), 0, 0},
         {},
         {MotionBy(32767, -32767)}},
        {"more motion than a request holds",
         {kRelativeMotion, Signed(40000), Signed(-70000), 0, 0},
         {},
         {MotionBy(32767, -32767), MotionBy(7233, -32767), MotionBy(0, -4466)}},
    };
    for (const StepCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<InjectionStep> steps;
        InjectionSteps(row.event, row.pointer, steps);
        EXPECT_EQ(steps, row.steps);
    }
}

TEST(InjectionSteps, HugeWheelDeltaIsCapped) {
    std::vector<InjectionStep> steps;
    InjectionSteps(EVENTMSG{kWmMouseWheel, 1, 1, 0, Delta(120 * 100000)}, Point{1, 1}, steps);
    EXPECT_EQ(steps.size(), 2u * kMaxWheelNotches);
    steps.clear();
    InjectionSteps(EVENTMSG{kWmMouseWheel, 1, 1, 0, Delta(-120 * 100000)}, Point{1, 1}, steps);
    ASSERT_EQ(steps.size(), 2u * kMaxWheelNotches);
    EXPECT_EQ(steps.front(), Button(5, true));
}

// The same bounds as every platform: a record plays that many presses and
// releases of the wheel's button for its direction, both wheels alike.
TEST(InjectionSteps, WheelRecordsPlayTheSharedNumberOfNotches) {
    for (const olvane::test::WheelRecordCase& c : olvane::test::kWheelRecordCases) {
        SCOPED_TRACE(c.name);
        for (const bool vertical : {true, false}) {
            const unsigned button = vertical ? (c.forward ? 4 : 5) : (c.forward ? 7 : 6);
            std::vector<InjectionStep> expected;
            for (int i = 0; i < c.notches; ++i) {
                expected.push_back(Button(button, true));
                expected.push_back(Button(button, false));
            }
            std::vector<InjectionStep> steps;
            InjectionSteps(EVENTMSG{vertical ? kWmMouseWheel : kWmMouseHWheel, 1, 1, 0, c.hwnd},
                           Point{1, 1}, steps);
            EXPECT_EQ(steps, expected);
        }
    }
}

TEST(InjectionSteps, RecordedEventsPlayBackAsRecorded) {
    // What the recorder makes of a wheel notch and an X button plays the same button.
    for (unsigned button : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) {
        const auto record = PointerRecord(PointerKind::Press, button, 3, 4, 0);
        ASSERT_TRUE(record.has_value());
        std::vector<InjectionStep> steps;
        InjectionSteps(*record, Point{3, 4}, steps);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), Button(button, true)) << button;
    }
}

TEST(InjectionSteps, AHugeMotionTakesAtMostItsShareOfRequests) {
    std::vector<InjectionStep> steps;
    InjectionSteps(EVENTMSG{kRelativeMotion, Signed(-2147483647 - 1), Signed(2147483647), 0, 0}, {},
                   steps);
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(kMaxMotionSteps));
    EXPECT_EQ(steps.front(), MotionBy(-32767, 32767));
}

// Every message plays as its class says, with the pointer elsewhere: a key is
// one key step; a move one motion; a button a motion and the button; a wheel a
// motion and a notch; relative motion a motion by its distance; whatever is no
// input plays nothing.
TEST(InjectionSteps, EveryKindPlaysAsItsClassSays) {
    for (const olvane::test::MessageKindCase& c : olvane::test::kMessageKindCases) {
        SCOPED_TRACE(c.message);
        const EVENTMSG event{c.message, c.inputClass == InputClass::Key ? 0x1E41u : 10u,
                             c.inputClass == InputClass::Key ? 1u : 20u, 0, 0};
        std::vector<InjectionStep> steps;
        InjectionSteps(event, Point{1, 1}, steps);
        std::vector<StepKind> kinds;
        for (const InjectionStep& step : steps) {
            kinds.push_back(step.kind);
        }
        switch (c.inputClass) {
            case InputClass::Key:
                EXPECT_EQ(kinds, std::vector<StepKind>{StepKind::Key});
                break;
            case InputClass::Pointer:
                EXPECT_EQ(steps, std::vector<InjectionStep>{Motion(10, 20)});
                break;
            case InputClass::Button:
                EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::Motion, StepKind::Button}));
                break;
            case InputClass::Wheel:
                EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::Motion, StepKind::Button,
                                                        StepKind::Button}));
                break;
            case InputClass::RelativeMotion:
                EXPECT_EQ(steps, std::vector<InjectionStep>{MotionBy(10, 20)});
                break;
            case InputClass::NoInput:
                EXPECT_TRUE(steps.empty());
                break;
        }
    }
}

// What the recorder makes is of the class its kind has: keys are keys, motion
// a pointer move, presses and releases buttons or wheel notches.
TEST(PointerRecords, RecordsAreOfTheirKindsClass) {
    EXPECT_EQ(
        ClassOf(
            KeyRecord(true, KeyIdentity{'A', keys::ScanCode{0x1E, false}}, true, false, 0).message),
        InputClass::Key);
    EXPECT_EQ(ClassOf(PointerRecord(PointerKind::Motion, 0, 1, 2, 0)->message),
              InputClass::Pointer);
    for (const unsigned button : {1u, 2u, 3u, 8u, 9u}) {
        for (const PointerKind kind : {PointerKind::Press, PointerKind::Release}) {
            EXPECT_EQ(ClassOf(PointerRecord(kind, button, 1, 2, 0)->message), InputClass::Button)
                << button;
        }
    }
    for (const unsigned button : {4u, 5u, 6u, 7u}) {
        EXPECT_EQ(ClassOf(PointerRecord(PointerKind::Press, button, 1, 2, 0)->message),
                  InputClass::Wheel)
            << button;
    }
}

}  // namespace
}  // namespace olvane::x11
