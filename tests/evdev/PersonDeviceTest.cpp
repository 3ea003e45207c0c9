// The person device against the kernel: what it sends is what a reader of
// its event node gets, event for event, with the kernel's own filtering (a
// press of a held key, an unchanged axis, a zero motion are not passed on),
// on the monotonic clock.

#include <linux/input.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EventReader.h"
#include "KernelTest.h"
#include "PersonDevice.h"

namespace olvane::evdev::test {
namespace {

using std::chrono::milliseconds;

struct SequenceCase {
    std::string name;
    std::function<void(PersonDevice&)> act;
    std::vector<InputEvent> expected;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& sequence) {
    return out << sequence.name;
}

class PersonDeviceSequence : public KernelTest,
                             public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(PersonDeviceSequence, ReadsBackExactly) {
    PersonDevice person;
    EventReader reader(person.EventNode());
    GetParam().act(person);
    EXPECT_EQ(EventsOf(reader.ReadUntilQuiet(milliseconds(500))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kernel, PersonDeviceSequence,
    ::testing::Values(
        SequenceCase{
            "KeyPressRepeatsRelease",
            [](PersonDevice& p) {
                p.Key(KEY_A, 1);
                p.Key(KEY_A, 2);
                p.Key(KEY_A, 2);
                p.Key(KEY_A, 0);
            },
            {{EV_KEY, KEY_A, 1}, {EV_KEY, KEY_A, 2}, {EV_KEY, KEY_A, 2}, {EV_KEY, KEY_A, 0}}},
        SequenceCase{"SecondPressOfAHeldKeyIsDropped",
                     [](PersonDevice& p) {
                         p.Key(KEY_LEFTSHIFT, 1);
                         p.Key(KEY_LEFTSHIFT, 1);
                         p.Key(KEY_LEFTSHIFT, 0);
                         p.Key(KEY_LEFTSHIFT, 0);
                     },
                     {{EV_KEY, KEY_LEFTSHIFT, 1}, {EV_KEY, KEY_LEFTSHIFT, 0}}},
        SequenceCase{"Buttons",
                     [](PersonDevice& p) {
                         p.Tap(BTN_LEFT);
                         p.Key(BTN_SIDE, 1);
                         p.Key(BTN_EXTRA, 1);
                         p.Key(BTN_SIDE, 0);
                         p.Key(BTN_EXTRA, 0);
                     },
                     {{EV_KEY, BTN_LEFT, 1},
                      {EV_KEY, BTN_LEFT, 0},
                      {EV_KEY, BTN_SIDE, 1},
                      {EV_KEY, BTN_EXTRA, 1},
                      {EV_KEY, BTN_SIDE, 0},
                      {EV_KEY, BTN_EXTRA, 0}}},
        SequenceCase{"RelativeMotionWithoutZeroAxes",
                     [](PersonDevice& p) {
                         p.Move(5, -3);
                         p.Move(0, 7);
                         p.Move(-2147483647, 0);
                     },
                     {{EV_REL, REL_X, 5},
                      {EV_REL, REL_Y, -3},
                      {EV_REL, REL_Y, 7},
                      {EV_REL, REL_X, -2147483647}}},
        SequenceCase{"WheelsWithTheirHighResolutionTwins",
                     [](PersonDevice& p) {
                         p.Wheel(-2);
                         p.HorizontalWheel(1);
                     },
                     {{EV_REL, REL_WHEEL, -2},
                      {EV_REL, REL_WHEEL_HI_RES, -240},
                      {EV_REL, REL_HWHEEL, 1},
                      {EV_REL, REL_HWHEEL_HI_RES, 120}}},
        SequenceCase{"HighResolutionWheelAlone",
                     [](PersonDevice& p) {
                         p.HiResWheel(30);
                         p.HiResWheel(-90);
                     },
                     {{EV_REL, REL_WHEEL_HI_RES, 30}, {EV_REL, REL_WHEEL_HI_RES, -90}}},
        SequenceCase{"AbsoluteAxesOnlyWhenTheyChange",
                     [](PersonDevice& p) {
                         p.MoveTo(100, 200);
                         p.MoveTo(100, 32767);
                         p.MoveTo(0, 32767);
                     },
                     {{EV_ABS, ABS_X, 100},
                      {EV_ABS, ABS_Y, 200},
                      {EV_ABS, ABS_Y, 32767},
                      {EV_ABS, ABS_X, 0}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& param) { return param.param.name; });

using PersonDeviceTest = KernelTest;

std::chrono::microseconds Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::microseconds(now.tv_nsec / 1000);
}

// Every report is stamped once, when the kernel takes it, on the clock the
// reader chose: a report's events share one time, and later reports have
// later times, within the moments around the writes.
TEST_F(PersonDeviceTest, StampsEachReportOnTheMonotonicClock) {
    PersonDevice person;
    EventReader reader(person.EventNode());
    const std::chrono::microseconds before = Now(CLOCK_MONOTONIC);
    for (int i = 0; i < 10; ++i) {
        person.Move(1, 1);
        std::this_thread::sleep_for(milliseconds(2));
    }
    const std::chrono::microseconds after = Now(CLOCK_MONOTONIC);
    const std::vector<StampedEvent> events = reader.Read(20, milliseconds(1000));
    ASSERT_EQ(events.size(), 20u);
    for (std::size_t i = 0; i < events.size(); i += 2) {
        EXPECT_EQ(events[i].time, events[i + 1].time) << "report " << i / 2;
        EXPECT_GE(events[i].time, before);
        EXPECT_LE(events[i].time, after);
        if (i > 0) {
            EXPECT_GT(events[i].time, events[i - 2].time) << "report " << i / 2;
        }
    }
}

// A device that goes ends its readers' stream: what is left is the end, not
// a hang nor an error.
TEST_F(PersonDeviceTest, ReaderSeesTheDeviceGo) {
    std::optional<PersonDevice> person(std::in_place);
    EventReader reader(person->EventNode());
    person.reset();
    EXPECT_FALSE(reader.Next(milliseconds(5000)).has_value());
    EXPECT_TRUE(reader.Gone());
}

}  // namespace
}  // namespace olvane::evdev::test
