// Held keys played back on a private X server: every repeat that a macro holds
// reaches the focused window as a key press, the server adds no repeats of its
// own while playback holds a key, and the user's auto-repeat settings are as
// they were once the playback has ended, however it ended.

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FoundLeftovers.h"
#include "MessageKinds.h"
#include "OlvaneLib.h"
#include "TempFolder.h"
#include "TestEnvironment.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
#include "support/Terminal.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

constexpr std::uint8_t kVkA = 'A';
constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kScanReturn = 0x1C;
constexpr std::uint8_t kVkCapital = 0x14;
constexpr std::uint8_t kScanCapital = 0x3A;
// A Windows keyboard's default typematic: the first repeat half a second after
// the press, then one every 33 ms.
constexpr std::uint32_t kTypematicDelayMs = 500;
constexpr std::uint32_t kRepeatMs = 33;

constexpr OlvanePlaybackOptions kRecordedSpeed{true, false, 0, 0};

OlvaneEventMsg Key(std::uint32_t message, std::uint8_t vk, std::uint8_t scan, std::uint32_t time) {
    return OlvaneEventMsg{message, vk | (std::uint32_t{scan} << 8), 1, time, 0};
}

// A key held from `start` for `holdMs`, as the Windows layer records it: the
// press, a key-down for each of the system's repeats, the release.
void AddWindowsHold(std::vector<OlvaneEventMsg>& macro, std::uint8_t vk, std::uint8_t scan,
                    std::uint32_t start, std::uint32_t holdMs) {
    macro.push_back(Key(kWmKeyDown, vk, scan, start));
    for (std::uint32_t t = start + kTypematicDelayMs; t < start + holdMs; t += kRepeatMs) {
        macro.push_back(Key(kWmKeyDown, vk, scan, t));
    }
    macro.push_back(Key(kWmKeyUp, vk, scan, start + holdMs));
}

std::size_t CountDowns(const std::vector<OlvaneEventMsg>& macro) {
    std::size_t downs = 0;
    for (const OlvaneEventMsg& event : macro) {
        downs += event.message == kWmKeyDown ? 1 : 0;
    }
    return downs;
}

unsigned ModifierState(Display* display) {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &x, &y, &mask);
    return mask;
}

void SetRepeat(Display* display, int keycode, bool on) {
    XKeyboardControl control{};
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    unsigned long mask = KBAutoRepeatMode;
    if (keycode != 0) {
        control.key = keycode;
        mask |= KBKey;
    }
    XChangeKeyboardControl(display, mask, &control);
    XSync(display, False);
}

class HeldKeys : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        a_ = client_.Keycode(XK_a);
    }
    void TearDown() override {
        EndSessions();
        std::remove(path_.c_str());
    }

    void Play(const std::vector<OlvaneEventMsg>& macro, OlvanePlaybackOptions options) {
        ASSERT_EQ(
            WriteMacroFile(path_.c_str(), macro.data(), static_cast<std::uint32_t>(macro.size())),
            0);
        PlayFile(options);
    }
    void PlayFile(OlvanePlaybackOptions options) {
        finishedCalls = 0;
        ASSERT_EQ(PlaybackFrom(path_.c_str(), options, OnFinished, nullptr), 0);
    }

    bool RunToEnd(int timeoutMs, std::vector<ScriptStep> script = {}) {
        const bool done = loop_.RunUntil([] { return finishedCalls > 0; }, timeoutMs, script);
        loop_.RunFor(100);
        return done;
    }

    olvane::test::TempFolder temp_;
    std::string path_ = temp_.File("held.mac");
    TestClient client_;
    LibraryLoop loop_;
    unsigned a_ = 0;
};

// Presses and releases of one key that a window received, in order, as "+-+-".
std::string PressesAndReleases(const EventLog& log, unsigned keycode) {
    std::string seen;
    for (const LoggedEvent& event : log.Events()) {
        if (event.detail == keycode && (event.type == KeyPress || event.type == KeyRelease)) {
            seen += event.type == KeyPress ? '+' : '-';
        }
    }
    return seen;
}

std::string Repeated(const std::string& unit, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += unit;
    }
    return out;
}

std::vector<OlvaneEventMsg> OneSecondHold() {
    std::vector<OlvaneEventMsg> macro;
    AddWindowsHold(macro, kVkA, kScanA, 50, 1000);
    return macro;
}

std::vector<OlvaneEventMsg> ThreeDownsIn120Ms() {
    return {Key(kWmKeyDown, kVkA, kScanA, 10), Key(kWmKeyDown, kVkA, kScanA, 50),
            Key(kWmKeyDown, kVkA, kScanA, 90), Key(kWmKeyUp, kVkA, kScanA, 130)};
}

struct WindowsCase {
    const char* name;
    std::vector<OlvaneEventMsg> (*macro)();
    std::size_t presses;
};

void PrintTo(const WindowsCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsHold : public HeldKeys, public ::testing::WithParamInterface<WindowsCase> {};

INSTANTIATE_TEST_SUITE_P(Macros, WindowsHold,
                         ::testing::Values(WindowsCase{"OneSecond", OneSecondHold, 17},
                                           WindowsCase{"ThreeDownsIn120Ms", ThreeDownsIn120Ms, 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(WindowsHold, EveryKeyDownReachesTheWindowAsAPress) {
    EventLog log;
    loop_.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    loop_.RunFor(50);
    log.Clear();
    const std::vector<OlvaneEventMsg> macro = GetParam().macro();
    ASSERT_EQ(CountDowns(macro), GetParam().presses);
    Play(macro, kRecordedSpeed);
    ASSERT_TRUE(RunToEnd(5000));
    log.Sync();
    // Each repeat reaches the window as X reports one: a release and a press.
    EXPECT_EQ(PressesAndReleases(log, a_), Repeated("+-", GetParam().presses));
}

// Windows repeats a held Caps Lock too, but it toggles once; so must it here,
// where every press of it toggles. (An even number of key-downs: played each
// as a press, it would end where it began.)
TEST_F(HeldKeys, AHeldCapsLockTogglesOnce) {
    std::vector<OlvaneEventMsg> macro;
    AddWindowsHold(macro, kVkCapital, kScanCapital, 50, 990);
    ASSERT_EQ(CountDowns(macro) % 2, 0u);
    Play(macro, kRecordedSpeed);
    ASSERT_TRUE(RunToEnd(5000));
    client_.Sync();
    EXPECT_EQ(client_.KeysDown(), "");
    EXPECT_NE(ModifierState(client_.Get()) & LockMask, 0u);
    client_.Tap(XK_Caps_Lock);  // off again for whatever runs next on this server
    client_.Sync();
}

TEST_F(HeldKeys, AHoldRecordedOnWindowsTypesEveryCharacterIntoATerminal) {
    Terminal terminal;
    ASSERT_TRUE(terminal.Ready());
    std::vector<OlvaneEventMsg> macro;
    AddWindowsHold(macro, kVkA, kScanA, 50, 1000);
    macro.push_back(Key(kWmKeyDown, kVkReturn, kScanReturn, 1100));
    macro.push_back(Key(kWmKeyUp, kVkReturn, kScanReturn, 1110));
    Play(macro, kRecordedSpeed);
    ASSERT_TRUE(RunToEnd(5000));
    loop_.RunUntil([&terminal] { return terminal.Text().find('\n') != std::string::npos; }, 5000);
    EXPECT_EQ(terminal.Text(), std::string(17, 'a') + "\n");
}

struct HoldCase {
    const char* name;
    OlvanePlaybackOptions options;
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordedHold : public HeldKeys, public ::testing::WithParamInterface<HoldCase> {};

INSTANTIATE_TEST_SUITE_P(Speeds, RecordedHold,
                         ::testing::Values(HoldCase{"RecordedSpeed", kRecordedSpeed},
                                           HoldCase{"OwnSpeed", {false, false, 10, 0}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A key held on this desktop repeats by the server's auto-repeat, which the
// recording takes in as key-downs; played back, as many characters arrive.
TEST_P(RecordedHold, TypesAsManyCharactersAsWereTypedWhileRecording) {
    EventLog log;
    loop_.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    SetRepeat(client_.Get(), 0, true);
    loop_.RunFor(50);
    log.Clear();
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    const std::vector<ScriptStep> script = {
        {50, [this] { client_.Key(XK_a, true); }},
        {1050, [this] { client_.Key(XK_a, false); }},
        {1150, [this] { client_.Key(XK_Pause, true); }},
        {1200, [this] { client_.Key(XK_Pause, false); }},
    };
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    client_.Sync();
    log.Sync();
    const std::string typed = PressesAndReleases(log, a_);
    const std::size_t presses = std::count(typed.begin(), typed.end(), '+');
    ASSERT_GT(presses, 1u) << "the server's auto-repeat did not repeat the held key";
    std::printf("%zu presses of a while recording a 1 s hold\n", presses);

    log.Clear();
    PlayFile(GetParam().options);
    ASSERT_TRUE(RunToEnd(5000));
    log.Sync();
    EXPECT_EQ(PressesAndReleases(log, a_), typed);
}

// Toolkits rebuild their keyboard tables whenever the server reports a change
// of its keyboard map, which costs every client on the desktop (the program's
// own among them) many requests. Keeping the server from repeating a held key
// must not report one per key played.
TEST_F(HeldKeys, PlayedKeysReportNoKeyboardMapChange) {
    SetRepeat(client_.Get(), static_cast<int>(a_), true);
    Display* watcher = XOpenDisplay(nullptr);
    ASSERT_NE(watcher, nullptr);
    int xkbEvent = 0;
    int opcode = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(watcher, &opcode, &xkbEvent, &error, &major, &minor));
    XkbSelectEvents(watcher, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    XSync(watcher, False);
    std::vector<OlvaneEventMsg> macro;
    for (std::uint32_t i = 0; i < 20; ++i) {
        macro.push_back(Key(kWmKeyDown, kVkA, kScanA, 10 + 4 * i));
        macro.push_back(Key(kWmKeyUp, kVkA, kScanA, 12 + 4 * i));
    }
    Play(macro, kRecordedSpeed);
    ASSERT_TRUE(RunToEnd(5000));
    client_.Sync();
    XSync(watcher, False);
    int mapChanges = 0;
    while (XPending(watcher) > 0) {
        XEvent event{};
        XNextEvent(watcher, &event);
        if (event.type == xkbEvent &&
            reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbMapNotify) {
            ++mapChanges;
        }
    }
    XCloseDisplay(watcher);
    EXPECT_EQ(mapChanges, 0);
    EXPECT_EQ(client_.KeysDown(), "");
}

enum class Ending { Normal, Cancel, EndSessions };

struct SettingsCase {
    const char* name;
    Ending ending;
    bool userRepeats;  // the user's global auto-repeat
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class RepeatSettingsKept : public HeldKeys, public ::testing::WithParamInterface<SettingsCase> {};

INSTANTIATE_TEST_SUITE_P(Endings, RepeatSettingsKept,
                         ::testing::Values(SettingsCase{"Normal", Ending::Normal, true},
                                           SettingsCase{"ControlEscape", Ending::Cancel, true},
                                           SettingsCase{"EndSessions", Ending::EndSessions, true},
                                           SettingsCase{"NormalWithRepeatOff", Ending::Normal,
                                                        false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A macro holds a key for well over the server's repeat delay without
// repeats of its own: the window gets one press. The user's settings (here
// with one key that never repeats) are back once the playback has ended, and
// a key the user holds afterwards repeats as before. While the key is held,
// the playback's record says so (for a start after a kill); once it has
// ended, however, no record is left.
TEST_P(RepeatSettingsKept, NoServerRepeatsDuringPlaybackAndTheUsersSettingsAfter) {
    const SettingsCase& c = GetParam();
    const olvane::test::TempFolder runtime;
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    const olvane::test::ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.Path().string());
    EventLog log;
    loop_.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    SetRepeat(client_.Get(), 0, c.userRepeats);
    SetRepeat(client_.Get(), static_cast<int>(a_), true);
    SetRepeat(client_.Get(), static_cast<int>(client_.Keycode(XK_b)), false);
    // The server's auto-repeat settings, as a user's session has them.
    const std::string before = client_.AutoRepeat();
    loop_.RunFor(50);
    log.Clear();

    // Ended otherwise, the macro would hold the key far longer: the ending
    // comes while it is down, however slowly this machine runs.
    const std::uint32_t upAt = c.ending == Ending::Normal ? 1500 : 60000;
    Play({Key(kWmKeyDown, kVkA, kScanA, 20), Key(kWmKeyUp, kVkA, kScanA, upAt)}, kRecordedSpeed);
    std::vector<ScriptStep> script;
    ASSERT_TRUE(loop_.RunUntil([&log, this] { return PressesAndReleases(log, a_) == "+"; }, 5000));
    const FoundLeftovers recorded = FindLeftovers();
    ASSERT_EQ(recorded.running.size(), 1u);  // this process's own
    EXPECT_EQ(recorded.running[0].keys,
              (std::vector<leftovers::HeldKey>{{static_cast<std::uint16_t>(a_)}}));
    EXPECT_TRUE(recorded.running[0].repeatOff[a_]);  // its own setting, whatever the global one
    if (c.ending == Ending::Cancel) {
        script = {{1200, [this] { client_.Key(XK_Control_L, true); }},
                  {1210, [this] { client_.Key(XK_Escape, true); }},
                  {1310, [this] { client_.Key(XK_Escape, false); }},
                  {1320, [this] { client_.Key(XK_Control_L, false); }}};
    } else if (c.ending == Ending::EndSessions) {
        script = {{1200, [] { EndSessions(); }}};
    }
    ASSERT_TRUE(RunToEnd(5000, script));
    client_.Sync();
    log.Sync();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(PressesAndReleases(log, a_), "+-");
    EXPECT_EQ(client_.KeysDown(), "");
    EXPECT_EQ(client_.AutoRepeat(), before);
    const FoundLeftovers ended = FindLeftovers();
    EXPECT_TRUE(ended.running.empty());
    EXPECT_TRUE(ended.ended.empty());

    log.Clear();
    loop_.RunUntil(
        [] { return false; }, 1100,
        {{0, [this] { client_.Key(XK_a, true); }}, {1000, [this] { client_.Key(XK_a, false); }}});
    client_.Sync();
    log.Sync();
    const std::string held = PressesAndReleases(log, a_);
    if (c.userRepeats) {
        EXPECT_GT(held.size(), 2u) << held;
    } else {
        EXPECT_EQ(held, "+-");
    }
}

}  // namespace
}  // namespace olvane::x11::test
