// Playback through the library's C interface, read back from the playback
// device's own event node on a real kernel: every kind of record as the exact
// events it plays, positions from a macro recorded on X11 on a desktop of its
// size, and every way of ending (the last event, Ctrl+Esc, SIGTERM of
// olvane-cli play) letting go of everything before the device goes.

#include <linux/input.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EventReader.h"
#include "KernelTest.h"
#include "LibraryDriver.h"
#include "MacroRecords.h"
#include "PersonDevice.h"
#include "TempFolder.h"
#include "UsKeyboardLayout.h"
#include "UserIdentity.h"
#include "support/PrivateXServer.h"

namespace olvane::evdev::test {
namespace {

using namespace std::chrono_literals;

// What the playback device sends, read on a thread of its own from the moment
// it is there until it goes, as a compositor reads it: what is unread when a
// device goes is lost.
class DeviceReadback {
public:
    explicit DeviceReadback(const std::string& node) : reader_(node) {
        thread_ = std::thread([this] {
            while (!reader_.Gone()) {
                const auto next = reader_.Next(10s);
                if (!next) {
                    return;
                }
                const InputEvent& event = next->event;
                // Its lights are how it learns that the desktop has it; not played.
                if (event.type == EV_SYN || event.type == EV_LED) {
                    continue;
                }
                std::lock_guard<std::mutex> lock(mutex_);
                events_.push_back(event);
            }
        });
    }
    ~DeviceReadback() { Join(); }

    void Join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::vector<InputEvent> Events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    bool Gone() const { return reader_.Gone(); }
    int Descriptor() const { return reader_.Descriptor(); }

private:
    EventReader reader_;
    std::mutex mutex_;
    std::vector<InputEvent> events_;
    std::thread thread_;
};

OlvaneEventMsg Key(bool down, std::uint8_t vk, std::uint8_t scan, std::uint32_t time) {
    return At(down ? KeyDown(vk, scan) : KeyUp(vk, scan), time);
}

class PlaybackTest : public KernelTest {
protected:
    // Plays the macro to its end (or until the session ends otherwise), with
    // `between` run after each dispatch, and returns what the device sent
    // until it went.
    std::vector<InputEvent> Play(const std::vector<OlvaneEventMsg>& macro,
                                 const std::function<void(DeviceReadback&)>& between = {}) {
        LibraryDriver::WriteMacro(path_, macro);
        driver_.Expect();
        const OlvanePlaybackOptions options{true, false, 0, 0};
        EXPECT_EQ(PlaybackFrom(path_.c_str(), options, LibraryDriver::OnFinished, nullptr), 0);
        const auto node = PlaybackDeviceNode();
        if (!node) {
            ADD_FAILURE() << "no playback device";
            return {};
        }
        DeviceReadback readback(*node);
        EXPECT_TRUE(driver_.RunUntilFinished(20s, [&] {
            if (between) {
                between(readback);
            }
        }));
        // The device goes a moment after its last event, from the event loop.
        driver_.RunFor(2 * 200ms);
        readback.Join();
        EXPECT_TRUE(readback.Gone()) << "the playback device is still there";
        return readback.Events();
    }

    LibraryDriver driver_;
    olvane::test::TempFolder folder_;
    std::string path_ = folder_.File("played.mac");
};

TEST_F(PlaybackTest, PlaysEveryKindOfRecordAsItsExactEvents) {
    const std::vector<OlvaneEventMsg> macro = {
        Key(true, 'A', 0x1E, 10),
        Key(false, 'A', 0x1E, 15),
        // A repeat, as Windows and X11 record a held key.
        Key(true, 'X', 0x2D, 20),
        Key(true, 'X', 0x2D, 25),
        Key(false, 'X', 0x2D, 30),
        // Scan code 0: the key at the virtual key's US position.
        At({0x0100, '1', 0x8001, 0}, 35),
        At({0x0101, '1', 0x0001, 0}, 40),
        At(SysKey(KeyDown(0x12, 0x38, true)), 45),
        At(SysKey(KeyUp(0x12, 0x38, true)), 50),
        At(Mouse(0x0201), 55),
        At(Mouse(0x0202), 60),
        At(Mouse(0x020B, kAnywhere, kAnywhere, 2), 65),
        At(Mouse(0x020C, kAnywhere, kAnywhere, 2), 70),
        At(Mouse(0x020A, kAnywhere, kAnywhere, 240), 75),
        At(Mouse(0x020E, kAnywhere, kAnywhere, static_cast<std::uint32_t>(-120)), 80),
        At(Motion(7, -2), 85),
        At(Motion(0, 3), 90),
        // Neither plays anything: no input, and a cancel's message.
        At({0x0400, 1, 2, 3}, 95),
        At({0x004B, 0, 0, 0}, 100),
    };
    const std::vector<InputEvent> expected = {
        {EV_KEY, KEY_A, 1},
        {EV_KEY, KEY_A, 0},
        {EV_KEY, KEY_X, 1},
        {EV_KEY, KEY_X, 2},
        {EV_KEY, KEY_X, 0},
        {EV_KEY, KEY_1, 1},
        {EV_KEY, KEY_1, 0},
        {EV_KEY, KEY_RIGHTALT, 1},
        {EV_KEY, KEY_RIGHTALT, 0},
        {EV_KEY, BTN_LEFT, 1},
        {EV_KEY, BTN_LEFT, 0},
        {EV_KEY, BTN_EXTRA, 1},
        {EV_KEY, BTN_EXTRA, 0},
        {EV_REL, REL_WHEEL, 2},
        {EV_REL, REL_WHEEL_HI_RES, 240},
        {EV_REL, REL_HWHEEL, -1},
        {EV_REL, REL_HWHEEL_HI_RES, -120},
        {EV_REL, REL_X, 7},
        {EV_REL, REL_Y, -2},
        {EV_REL, REL_Y, 3},
    };
    EXPECT_EQ(Play(macro), expected);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_COMPLETED);
}

TEST_F(PlaybackTest, AMacrosOwnControlEscapeCancelsNothing) {
    // The playback device is not read for the cancel: the macro's Ctrl+Esc
    // is for the program it plays into.
    const std::vector<OlvaneEventMsg> macro = {
        Key(true, 0x11, 0x1D, 5),   Key(true, 0x1B, 0x01, 10), Key(false, 0x1B, 0x01, 15),
        Key(false, 0x11, 0x1D, 20), Key(true, 'A', 0x1E, 25),  Key(false, 'A', 0x1E, 30)};
    const std::vector<InputEvent> expected = {{EV_KEY, KEY_LEFTCTRL, 1}, {EV_KEY, KEY_ESC, 1},
                                              {EV_KEY, KEY_ESC, 0},      {EV_KEY, KEY_LEFTCTRL, 0},
                                              {EV_KEY, KEY_A, 1},        {EV_KEY, KEY_A, 0}};
    EXPECT_EQ(Play(macro), expected);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_COMPLETED);
}

TEST_F(PlaybackTest, AMacroRecordedOnX11PlaysOnADesktopOfItsSize) {
    // Recorded on an X display of 1280x1024; here the X root window says how
    // large the desktop is.
    x11::test::PrivateXServer server({}, "1280x1024");
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.Name().c_str(), 1);
    const std::vector<OlvaneEventMsg> pointer =
        LibraryDriver::ReadMacro(OLVANE_TEST_DATA_DIR "/pointer-recorded-on-x11.mac");
    std::vector<InputEvent> played = Play(pointer, [](DeviceReadback& readback) {
        input_absinfo x{};
        input_absinfo y{};
        static bool asked = false;
        if (!asked && ioctl(readback.Descriptor(), EVIOCGABS(ABS_X), &x) == 0 &&
            ioctl(readback.Descriptor(), EVIOCGABS(ABS_Y), &y) == 0) {
            asked = true;
            EXPECT_EQ(x.maximum, 1279);
            EXPECT_EQ(y.maximum, 1023);
        }
    });
    unsetenv("DISPLAY");
    const std::vector<InputEvent> expected = {
        {EV_ABS, ABS_X, 100},   {EV_ABS, ABS_Y, 200},
        {EV_ABS, ABS_X, 640},   {EV_ABS, ABS_Y, 512},
        {EV_KEY, BTN_LEFT, 1},  {EV_KEY, BTN_LEFT, 0},
        {EV_ABS, ABS_X, 1279},  {EV_ABS, ABS_Y, 1023},
        {EV_KEY, BTN_RIGHT, 1}, {EV_KEY, BTN_RIGHT, 0},
        {EV_ABS, ABS_X, 10},    {EV_ABS, ABS_Y, 20},
        {EV_REL, REL_WHEEL, 1}, {EV_REL, REL_WHEEL_HI_RES, 120},
    };
    EXPECT_EQ(played, expected);
}

TEST_F(PlaybackTest, AMacroRecordedOnX11TypesItsText) {
    std::vector<InputEvent> expected;
    for (const char c : std::string("Hello, World!")) {
        const KeyStroke stroke = *KeyStrokeFor(c);
        // The X11 recording lets go of Shift before the key it shifted.
        if (stroke.shift) {
            expected.push_back({EV_KEY, KEY_LEFTSHIFT, 1});
        }
        expected.push_back({EV_KEY, stroke.key, 1});
        if (stroke.shift) {
            expected.push_back({EV_KEY, KEY_LEFTSHIFT, 0});
        }
        expected.push_back({EV_KEY, stroke.key, 0});
    }
    EXPECT_EQ(Play(LibraryDriver::ReadMacro(OLVANE_TEST_DATA_DIR "/hello-recorded-on-x11.mac")),
              expected);
}

// A macro that holds Shift and A and then waits for a long time.
std::vector<OlvaneEventMsg> HoldingMacro() {
    return {Key(true, 0x10, 0x2A, 5), Key(true, 'A', 0x1E, 10), Key(false, 'A', 0x1E, 60000),
            Key(false, 0x10, 0x2A, 60010)};
}

const std::vector<InputEvent> kHeldThenReleased = {
    {EV_KEY, KEY_LEFTSHIFT, 1}, {EV_KEY, KEY_A, 1}, {EV_KEY, KEY_A, 0}, {EV_KEY, KEY_LEFTSHIFT, 0}};

TEST_F(PlaybackTest, ControlEscapeOnAKeyboardCancelsAndReleasesEverything) {
    PersonDevice person(DeviceCapabilities::Keyboard());
    bool pressed = false;
    const std::vector<InputEvent> played = Play(HoldingMacro(), [&](DeviceReadback& readback) {
        if (!pressed && readback.Events().size() == 2) {
            pressed = true;
            person.Key(KEY_LEFTCTRL, 1);
            person.Key(KEY_ESC, 1);
        }
    });
    EXPECT_EQ(played, kHeldThenReleased);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_CANCELLED);
}

TEST_F(PlaybackTest, SigtermOfOlvaneCliPlayReleasesEverything) {
    LibraryDriver::WriteMacro(path_, HoldingMacro());
    const pid_t cli = fork();
    if (cli == 0) {
        execl(OLVANE_CLI, OLVANE_CLI, "play", "--no-wait", "--quiet", path_.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(cli, 0);
    std::optional<std::string> node;
    for (int i = 0; i < 1000 && !node; ++i) {
        std::this_thread::sleep_for(10ms);
        node = PlaybackDeviceNode();
    }
    ASSERT_TRUE(node) << "olvane-cli made no playback device";
    DeviceReadback readback(*node);
    for (int i = 0; i < 1000 && readback.Events().size() < 2; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(readback.Events().size(), 2u) << "the keys were not pressed";
    kill(cli, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(cli, &status, 0), cli);
    readback.Join();
    EXPECT_TRUE(readback.Gone());
    EXPECT_EQ(readback.Events(), kHeldThenReleased);
    EXPECT_TRUE(WIFEXITED(status)) << "olvane-cli did not exit by itself";
    EXPECT_EQ(WEXITSTATUS(status), 130);
}

TEST_F(PlaybackTest, AUserWhoMayNotMakeDevicesIsToldTheFix) {
    if (getuid() != 0) {
        GTEST_SKIP() << "needs root, to take on another user";
    }
    LibraryDriver::WriteMacro(path_, HoldingMacro());
    // The macro is theirs to read; the device is not theirs to make.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    const int result = RunAs({65534, 65534, {}}, [&] {
        const OlvanePlaybackOptions options{true, false, 0, 0};
        const std::int32_t started =
            PlaybackFrom(path_.c_str(), options, LibraryDriver::OnFinished, nullptr);
        const std::string notes = LibraryDriver::Notes();
        std::printf("PlaybackFrom: %d\n%s", started, notes.c_str());
        if (started != 5) {
            return 1;
        }
        return notes.find(
                   "cannot open /dev/uinput to play through: Permission denied; install "
                   "Olvane's udev rule (70-olvane-uinput.rules, which gives /dev/uinput "
                   "to the input group), add yourself to the input group, then log in "
                   "again") != std::string::npos
                   ? 0
                   : 2;
    });
    EXPECT_EQ(result, 0) << "1: it started or failed otherwise; 2: the notes did not say why";
}

}  // namespace
}  // namespace olvane::evdev::test
