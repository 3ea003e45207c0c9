// Recording through the library's C interface, as olvane-cli does it, from
// person devices on a real kernel: the file holds exactly what the person did,
// stored as the X11 and Windows layers store it, with the gaps the kernel
// stamped; devices that join or go, a touchpad, the cancel and a user who may
// not read the devices.

#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EventReader.h"
#include "KernelTest.h"
#include "LibraryDriver.h"
#include "MacroRecords.h"
#include "PersonDevice.h"
#include "TempFolder.h"
#include "UserIdentity.h"
#include "support/PrivateXServer.h"

namespace olvane::evdev::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kLButtonDown = 0x0201;
constexpr std::uint32_t kLButtonUp = 0x0202;
constexpr std::uint32_t kXButtonDown = 0x020B;
constexpr std::uint32_t kXButtonUp = 0x020C;
constexpr std::uint32_t kWheel = 0x020A;
constexpr std::uint32_t kHWheel = 0x020E;

std::uint32_t Field(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// The millisecond of a kernel stamp, as the library's tick count reads it.
std::int64_t Millisecond(const StampedEvent& event) {
    return event.time.count() / 1000;
}

class RecordingTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        if (IsSkipped() || HasFailure()) {
            return;
        }
        driver_.Expect();
    }

    void Start() { ASSERT_EQ(RecordTo(path_.c_str(), 0, LibraryDriver::OnFinished), 0); }
    // Lets the library read what the devices sent so far.
    void Settle() { driver_.RunFor(100ms); }
    std::vector<Record> Finish() {
        EXPECT_TRUE(driver_.RunUntilFinished()) << "the recording did not end";
        return RecordsOf(LibraryDriver::ReadMacro(path_));
    }
    static void Pause() { std::this_thread::sleep_for(15ms); }

    LibraryDriver driver_;
    olvane::test::TempFolder folder_;
    std::string path_ = folder_.File("recorded.mac");
};

TEST_F(RecordingTest, HoldsExactlyWhatThePersonDidWithTheKernelsGaps) {
    PersonDevice person;
    EventReader reader(person.EventNode());
    Start();
    // Each step with the index of the kernel event (SYN_REPORT left out) whose
    // stamp its record carries.
    struct Step {
        Record record;
        std::size_t stamp;
    };
    std::vector<Step> expected;
    std::size_t sent = 0;
    const auto Expect = [&](const Record& record, std::size_t stampOffset) {
        expected.push_back({record, sent + stampOffset});
    };
    Expect(KeyDown('A', 0x1E), 0);
    Expect(KeyUp('A', 0x1E), 1);
    person.Type("a", 15ms);
    sent += 2;
    // A held key's repeats as the kernel sends them.
    for (const int value : {1, 2, 2, 0}) {
        Expect(value == 0 ? KeyUp('X', 0x2D) : KeyDown('X', 0x2D), 0);
        person.Key(KEY_X, value);
        sent += 1;
        Pause();
    }
    // Alt alone: system keys; Control with Alt: plain ones.
    Expect(SysKey(KeyDown(0x12, 0x38)), 0);
    Expect(SysKey(KeyUp(0x12, 0x38)), 1);
    person.Tap(KEY_LEFTALT);
    sent += 2;
    Pause();
    Expect(KeyDown(0x11, 0x1D, true), 0);
    Expect(KeyDown(0x12, 0x38), 1);
    Expect(KeyUp(0x12, 0x38), 2);
    Expect(KeyUp(0x11, 0x1D, true), 3);
    person.Key(KEY_RIGHTCTRL, 1);
    person.Tap(KEY_LEFTALT);
    person.Key(KEY_RIGHTCTRL, 0);
    sent += 4;
    Pause();
    // Buttons, wherever the pointer is.
    Expect(Mouse(kLButtonDown), 0);
    Expect(Mouse(kLButtonUp), 1);
    person.Tap(BTN_LEFT);
    sent += 2;
    Pause();
    Expect(Mouse(kXButtonDown, kAnywhere, kAnywhere, 1), 0);
    Expect(Mouse(kXButtonUp, kAnywhere, kAnywhere, 1), 1);
    person.Tap(BTN_SIDE);
    sent += 2;
    Pause();
    // The wheels: a notch with its high-resolution twin counts once; two
    // half notches make one, at the second.
    Expect(Mouse(kWheel, kAnywhere, kAnywhere, 120), 1);
    person.Wheel(1);
    sent += 2;
    Pause();
    Expect(Mouse(kWheel, kAnywhere, kAnywhere, Field(-240)), 1);
    person.Wheel(-2);
    sent += 2;
    Pause();
    person.HiResWheel(60);
    sent += 1;
    Pause();
    Expect(Mouse(kWheel, kAnywhere, kAnywhere, 120), 0);
    person.HiResWheel(60);
    sent += 1;
    Pause();
    Expect(Mouse(kHWheel, kAnywhere, kAnywhere, Field(-120)), 1);
    person.HorizontalWheel(-1);
    sent += 2;
    Pause();
    // A mouse's motion, as the distance it went.
    Expect(Motion(5, -3), 1);
    person.Move(5, -3);
    sent += 2;
    Pause();
    person.Key(KEY_PAUSE, 1);
    sent += 1;

    const std::vector<OlvaneEventMsg> events = [&] {
        EXPECT_TRUE(driver_.RunUntilFinished()) << "Pause did not end the recording";
        return LibraryDriver::ReadMacro(path_);
    }();
    std::vector<Record> wanted;
    for (const Step& step : expected) {
        wanted.push_back(step.record);
    }
    ASSERT_EQ(RecordsOf(events), wanted);
    const std::vector<StampedEvent> stamps = reader.Read(sent, 2000ms);
    ASSERT_EQ(stamps.size(), sent);
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(std::int64_t{events[i].time} - events[0].time,
                  Millisecond(stamps[expected[i].stamp]) - Millisecond(stamps[expected[0].stamp]))
            << "record " << i;
    }
    EXPECT_GE(events[0].time, 0u);
}

TEST_F(RecordingTest, IsStoredAsOnX11) {
    // The X11 layer's recording of "Hello, World!" typed on a US keyboard
    // (tests/data) holds the same keys as a person typing it here.
    const std::vector<Record> onX11 =
        RecordsOf(LibraryDriver::ReadMacro(OLVANE_TEST_DATA_DIR "/hello-recorded-on-x11.mac"));
    PersonDevice person(DeviceCapabilities::Keyboard());
    Start();
    // Typed while the library reads, as a person types: more than the kernel
    // keeps for a reader that does not read would be cut short.
    std::thread typist([&] {
        person.Type("Hello, World!", 5ms);
        person.Key(KEY_PAUSE, 1);
    });
    std::vector<Record> here = Finish();
    typist.join();
    // X11 records the release of Shift before that of the key it shifted, as
    // xdotool typed it; the person releases the key first.
    ASSERT_EQ(here.size(), onX11.size());
    for (std::size_t i = 0; i + 1 < here.size(); ++i) {
        if (here[i].message == 0x0101 && here[i + 1].message == 0x0101 &&
            (here[i + 1].paramL & 0xFF) == 0x10 && (onX11[i].paramL & 0xFF) == 0x10) {
            std::swap(here[i], here[i + 1]);
        }
    }
    EXPECT_EQ(here, onX11);
}

TEST_F(RecordingTest, ADevicePluggedInDuringTheRecordingJoinsIt) {
    Start();
    Settle();
    PersonDevice late(DeviceCapabilities::Keyboard());
    Settle();
    late.Type("q");
    late.Key(KEY_PAUSE, 1);
    EXPECT_EQ(Finish(), (std::vector<Record>{KeyDown('Q', 0x10), KeyUp('Q', 0x10)}));
}

TEST_F(RecordingTest, ADeviceThatGoesLetsGoOfWhatItHeldAndTheRecordingGoesOn) {
    auto leaving = std::make_unique<PersonDevice>(DeviceCapabilities::Keyboard());
    PersonDevice staying(DeviceCapabilities::Keyboard());
    Start();
    leaving->Key(KEY_LEFTSHIFT, 1);
    leaving->Key(KEY_X, 1);
    Settle();
    leaving.reset();
    Settle();
    staying.Type("k");
    staying.Key(KEY_PAUSE, 1);
    EXPECT_EQ(Finish(),
              (std::vector<Record>{KeyDown(0x10, 0x2A), KeyDown('X', 0x2D), KeyUp(0x10, 0x2A),
                                   KeyUp('X', 0x2D), KeyDown('K', 0x25), KeyUp('K', 0x25)}));
    EXPECT_NE(LibraryDriver::Notes().find("went away during the recording"), std::string::npos)
        << LibraryDriver::Notes();
}

TEST_F(RecordingTest, ControlEscapeCancelsAndIsLeftOut) {
    PersonDevice person(DeviceCapabilities::Keyboard());
    Start();
    person.Type("z");
    person.Key(KEY_LEFTCTRL, 1);
    person.Key(KEY_ESC, 1);
    EXPECT_EQ(Finish(), (std::vector<Record>{KeyDown('Z', 0x2C), KeyUp('Z', 0x2C)}));
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), OLVANE_END_CANCELLED);
}

TEST_F(RecordingTest, ATouchpadIsLeftOutWithAWarning) {
    DeviceCapabilities touchpad;
    touchpad.name = "Olvane test touchpad";
    touchpad.keys = {BTN_LEFT, BTN_TOUCH, BTN_TOOL_FINGER};
    touchpad.absoluteAxes = {{ABS_X, 0, 1000},
                             {ABS_Y, 0, 1000},
                             {ABS_MT_POSITION_X, 0, 1000},
                             {ABS_MT_POSITION_Y, 0, 1000}};
    touchpad.properties = {INPUT_PROP_POINTER};
    PersonDevice pad(touchpad);
    PersonDevice keyboard(DeviceCapabilities::Keyboard());
    Start();
    pad.Send({{EV_KEY, BTN_TOUCH, 1}, {EV_KEY, BTN_TOOL_FINGER, 1}, {EV_ABS, ABS_X, 100}});
    pad.Send({{EV_ABS, ABS_X, 300}, {EV_ABS, ABS_Y, 200}});
    pad.Send({{EV_KEY, BTN_TOUCH, 0}, {EV_KEY, BTN_TOOL_FINGER, 0}});
    keyboard.Type("a");
    keyboard.Key(KEY_PAUSE, 1);
    EXPECT_EQ(Finish(), (std::vector<Record>{KeyDown('A', 0x1E), KeyUp('A', 0x1E)}));
    EXPECT_NE(LibraryDriver::Notes().find(
                  "the input of the touch surface \"Olvane test touchpad\" was left out"),
              std::string::npos)
        << LibraryDriver::Notes();
}

// An absolute pointer (a tablet, a VM's pointer) on a desktop whose size the
// X root window tells: its positions scaled onto the desktop, or, for a
// recording of the mouse's motion, the distances between them.
struct AbsoluteCase {
    const char* name;
    std::int32_t mouse;  // OLVANE_MOUSE_*
    std::vector<Record> expected;
};

class AbsolutePointerTest : public RecordingTest,
                            public ::testing::WithParamInterface<AbsoluteCase> {};

TEST_P(AbsolutePointerTest, IsScaledOntoTheDesktop) {
    x11::test::PrivateXServer server({}, "1280x1024");
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.Name().c_str(), 1);
    PersonDevice pointer(DeviceCapabilities::AbsolutePointer());  // 0..32767 both ways
    PersonDevice keyboard(DeviceCapabilities::Keyboard());
    const OlvaneRecordOptions options{sizeof(OlvaneRecordOptions), GetParam().mouse, 0};
    ASSERT_EQ(RecordToWithOptions(path_.c_str(), &options, LibraryDriver::OnFinished), 0);
    pointer.MoveTo(16384, 8192);
    pointer.MoveTo(32767, 8192);
    pointer.Tap(BTN_LEFT);
    Settle();
    keyboard.Key(KEY_PAUSE, 1);
    const std::vector<Record> recorded = Finish();
    unsetenv("DISPLAY");
    EXPECT_EQ(recorded, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, AbsolutePointerTest,
                         ::testing::Values(AbsoluteCase{"Positions",
                                                        OLVANE_MOUSE_ABSOLUTE,
                                                        {Mouse(0x0200, 640, 256),
                                                         Mouse(0x0200, 1279, 256),
                                                         Mouse(kLButtonDown), Mouse(kLButtonUp)}},
                                           AbsoluteCase{"Motion",
                                                        OLVANE_MOUSE_RELATIVE,
                                                        {Motion(640, 256), Motion(639, 0),
                                                         Mouse(kLButtonDown), Mouse(kLButtonUp)}}),
                         [](const ::testing::TestParamInfo<AbsoluteCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(RecordingTest, AUserWhoMayNotReadTheDevicesIsToldTheFix) {
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root, to take on another user";
    }
    PersonDevice person(DeviceCapabilities::Keyboard());
    const std::string expected = "cannot read " + person.EventNode() + " (\"" + person.Name() +
                                 "\"): Permission denied; only its owner may read it: give the "
                                 "event nodes to the input group with a udev rule (the desktop's "
                                 "own rules do), then add yourself to the input group, then log "
                                 "in again";
    const int result = RunAs({65534, 65534, {}}, [&] {
        const std::int32_t started = RecordTo(path_.c_str(), 0, LibraryDriver::OnFinished);
        const std::string notes = LibraryDriver::Notes();
        std::printf("RecordTo: %d\n%s", started, notes.c_str());
        if (started != 5) {
            return 1;
        }
        return notes.find(expected) != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: it started or failed otherwise; 2: the notes did not name it";
}

}  // namespace
}  // namespace olvane::evdev::test
