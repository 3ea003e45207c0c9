// What a recording makes of the devices' events: tables that need no kernel,
// for what a person device cannot easily show (the order within a report, a
// wheel's remainder, Num Lock, events of no input).

#include <gtest/gtest.h>
#include <linux/input.h>

#include <vector>

#include "CapturedEventTranslator.h"
#include "MacroRecords.h"

namespace olvane::evdev {
namespace {

using test::kAnywhere;
using test::KeyDown;
using test::KeyUp;
using test::Motion;
using test::Mouse;
using test::Record;
using test::RecordsOf;

constexpr KeyTracker::DeviceId kMouse = 1;
constexpr KeyTracker::DeviceId kKeyboard = 2;
constexpr KeyTracker::DeviceId kOldMouse = 3;  // no high-resolution wheel

input_event Event(std::uint16_t type, std::uint16_t code, std::int32_t value, int ms = 0) {
    input_event event{};
    event.input_event_sec = 100 + ms / 1000;
    event.input_event_usec = (ms % 1000) * 1000;
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

input_event Syn(int ms = 0) {
    return Event(EV_SYN, SYN_REPORT, 0, ms);
}

class CapturedEventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        translator_.Start(std::nullopt);
        CapturedDevice mouse;
        mouse.id = kMouse;
        mouse.hiResWheel = true;
        mouse.hiResHWheel = true;
        translator_.AddDevice(mouse);
        CapturedDevice keyboard;
        keyboard.id = kKeyboard;
        translator_.AddDevice(keyboard);
        CapturedDevice oldMouse;
        oldMouse.id = kOldMouse;
        translator_.AddDevice(oldMouse);
    }

    std::vector<Record> Translate(KeyTracker::DeviceId device,
                                  const std::vector<input_event>& events, bool watch = true) {
        CapturedEventTranslator::Output out;
        for (const input_event& event : events) {
            translator_.Translate(device, event, watch, out);
        }
        cancelled_ = out.cancel;
        return RecordsOf(out.records);
    }

    CapturedEventTranslator translator_;
    bool cancelled_ = false;
};

TEST_F(CapturedEventTranslatorTest, AReportsMotionComesBeforeAButtonAfterIt) {
    EXPECT_EQ(Translate(kMouse, {Event(EV_REL, REL_X, 3), Event(EV_REL, REL_Y, -1),
                                 Event(EV_KEY, BTN_LEFT, 1), Event(EV_REL, REL_X, 2), Syn()}),
              (std::vector<Record>{Motion(3, -1), Mouse(0x0201), Motion(2, 0)}));
}

TEST_F(CapturedEventTranslatorTest, TheHighResolutionWheelKeepsWhatIsLeftOfANotch) {
    EXPECT_EQ(Translate(kMouse, {Event(EV_REL, REL_WHEEL_HI_RES, 90), Syn(),
                                 Event(EV_REL, REL_WHEEL_HI_RES, 90), Syn(),
                                 Event(EV_REL, REL_WHEEL_HI_RES, 300), Syn()}),
              (std::vector<Record>{Mouse(0x020A, kAnywhere, kAnywhere, 120),
                                   Mouse(0x020A, kAnywhere, kAnywhere, 360)}));
    // Nothing left; turned back by 250: two notches back, 10 units towards a third.
    EXPECT_EQ(Translate(kMouse, {Event(EV_REL, REL_WHEEL_HI_RES, -250), Syn()}),
              (std::vector<Record>{
                  Mouse(0x020A, kAnywhere, kAnywhere, static_cast<std::uint32_t>(-240))}));
    EXPECT_EQ(Translate(kMouse, {Event(EV_REL, REL_WHEEL_HI_RES, -110), Syn()}),
              (std::vector<Record>{
                  Mouse(0x020A, kAnywhere, kAnywhere, static_cast<std::uint32_t>(-120))}));
}

TEST_F(CapturedEventTranslatorTest, ALegacyWheelCountsWhereThereIsNoOther) {
    // Both forms from a modern mouse count once; an older one has only notches.
    EXPECT_EQ(Translate(kMouse, {Event(EV_REL, REL_HWHEEL, 1),
                                 Event(EV_REL, REL_HWHEEL_HI_RES, 120), Syn()}),
              (std::vector<Record>{Mouse(0x020E, kAnywhere, kAnywhere, 120)}));
    EXPECT_EQ(Translate(kOldMouse, {Event(EV_REL, REL_WHEEL, 2), Syn()}),
              (std::vector<Record>{Mouse(0x020A, kAnywhere, kAnywhere, 240)}));
}

TEST_F(CapturedEventTranslatorTest, WhatIsNoInputIsNoRecord) {
    EXPECT_EQ(Translate(kKeyboard, {Event(EV_MSC, MSC_SCAN, 0x70004), Event(EV_SW, SW_LID, 1),
                                    Event(EV_SND, SND_BELL, 1), Event(EV_REP, REP_DELAY, 250),
                                    Event(0x1E, 1, 1), Event(EV_KEY, KEY_UNKNOWN, 1),
                                    Event(EV_KEY, BTN_TRIGGER, 1), Syn()}),
              std::vector<Record>{});
}

TEST_F(CapturedEventTranslatorTest, OnlyAHeldKeyRepeats) {
    EXPECT_EQ(Translate(kKeyboard, {Event(EV_KEY, KEY_B, 2), Event(EV_KEY, KEY_B, 0)}),
              std::vector<Record>{});
    EXPECT_EQ(Translate(kKeyboard, {Event(EV_KEY, KEY_B, 1), Event(EV_KEY, KEY_B, 2),
                                    Event(EV_KEY, KEY_B, 1), Event(EV_KEY, KEY_B, 0)}),
              (std::vector<Record>{KeyDown('B', 0x30), KeyDown('B', 0x30), KeyUp('B', 0x30)}));
}

TEST_F(CapturedEventTranslatorTest, TheKeypadFollowsTheKeyboardsNumLockLight) {
    // Without a light: digits, as the key's own table has them.
    EXPECT_EQ(Translate(kKeyboard, {Event(EV_KEY, KEY_KP7, 1), Event(EV_KEY, KEY_KP7, 0)}),
              (std::vector<Record>{KeyDown(0x67, 0x47), KeyUp(0x67, 0x47)}));
    EXPECT_EQ(Translate(kKeyboard, {Event(EV_LED, LED_NUML, 0), Event(EV_KEY, KEY_KP7, 1),
                                    Event(EV_KEY, KEY_KP7, 0), Event(EV_KEY, KEY_KP5, 1)}),
              (std::vector<Record>{KeyDown(0x24, 0x47), KeyUp(0x24, 0x47), KeyDown(0x0C, 0x4C)}));
}

TEST_F(CapturedEventTranslatorTest, ControlEscapeCancelsOnlyWhileWatched) {
    const std::vector<input_event> cancel = {Event(EV_KEY, KEY_RIGHTCTRL, 1),
                                             Event(EV_KEY, KEY_ESC, 1)};
    EXPECT_EQ(Translate(kKeyboard, cancel), (std::vector<Record>{KeyDown(0x11, 0x1D, true)}));
    EXPECT_TRUE(cancelled_);
    EXPECT_FALSE(translator_.StateOf(0x1B) & 0x80) << "the cancel's Escape counts as held";
    Translate(kKeyboard, {Event(EV_KEY, KEY_RIGHTCTRL, 0)});
    EXPECT_EQ(Translate(kKeyboard, cancel, false),
              (std::vector<Record>{KeyDown(0x11, 0x1D, true), KeyDown(0x1B, 0x01)}));
    EXPECT_FALSE(cancelled_);
}

TEST_F(CapturedEventTranslatorTest, KeysHeldOnAnyDeviceCount) {
    Translate(kKeyboard, {Event(EV_KEY, KEY_LEFTALT, 1)});
    EXPECT_TRUE(translator_.StateOf(0x12) & 0x80);
    EXPECT_TRUE(translator_.StateOf(0xA4) & 0x80);  // VK_LMENU
    // A key of another device with that Alt down is a system key.
    EXPECT_EQ(Translate(kMouse, {Event(EV_KEY, KEY_F4, 1)}),
              (std::vector<Record>{test::SysKey(KeyDown(0x73, 0x3E))}));
    CapturedEventTranslator::Output out;
    translator_.RemoveDevice(kKeyboard, 5, out);
    EXPECT_EQ(RecordsOf(out.records), (std::vector<Record>{test::SysKey(KeyUp(0x12, 0x38))}));
    EXPECT_FALSE(translator_.StateOf(0x12) & 0x80);
}

TEST_F(CapturedEventTranslatorTest, KeysDownWhenADeviceJoinsAreHeldButNotRecorded) {
    CapturedDevice late;
    late.id = 9;
    late.keysDown = {KEY_LEFTSHIFT, BTN_LEFT};
    translator_.AddDevice(late);
    EXPECT_TRUE(translator_.StateOf(0x10) & 0x80);
    EXPECT_EQ(Translate(9, {Event(EV_KEY, KEY_LEFTSHIFT, 0), Event(EV_KEY, BTN_LEFT, 0)}),
              (std::vector<Record>{KeyUp(0x10, 0x2A), Mouse(0x0202)}));
}

TEST_F(CapturedEventTranslatorTest, RecordsCarryTheKernelsMilliseconds) {
    CapturedEventTranslator::Output out;
    translator_.Translate(kKeyboard, Event(EV_KEY, KEY_A, 1, 1234), true, out);
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0].time, 101234u);
}

}  // namespace
}  // namespace olvane::evdev
