// Real playbacks on a private X server: the library plays a macro with XTEST
// into a window of the test's own, which logs what it receives.

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
int progressCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}
void OLVANE_CALLBACK OnProgress(int32_t, int32_t, int32_t, int32_t) {
    progressCalls += 1;
}

constexpr OlvanePlaybackOptions kRecordedSpeed{true, false, 0, 0};

OlvaneEventMsg Key(std::uint32_t message, std::uint8_t vk, std::uint8_t scan, bool extended,
                   std::uint32_t time) {
    return OlvaneEventMsg{message, vk | (std::uint32_t{scan} << 8), extended ? 0x8001u : 1u, time,
                          0};
}

OlvaneEventMsg Mouse(std::uint32_t message, int x, int y, std::uint32_t time,
                     std::uint32_t hwnd = 0) {
    return OlvaneEventMsg{message, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                          time, hwnd};
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        progressCalls = 0;
        loop_.AlsoWatch(log_.Fd(), [this] { log_.Pump(); });
    }
    void TearDown() override { std::remove(path_.c_str()); }

    void Play(const std::vector<OlvaneEventMsg>& macro,
              OlvanePlaybackOptions options = kRecordedSpeed) {
        ASSERT_EQ(
            WriteMacroFile(path_.c_str(), macro.data(), static_cast<std::uint32_t>(macro.size())),
            0);
        ASSERT_EQ(PlaybackFrom(path_.c_str(), options, OnFinished, OnProgress), 0);
    }

    bool RunToEnd(int timeoutMs, std::vector<ScriptStep> script = {}) {
        const bool done = loop_.RunUntil([] { return finishedCalls > 0; }, timeoutMs, script);
        loop_.RunFor(100);  // a second end, or anything played after it, would come in here
        // The library has the server handle all it played before it reports
        // the end: a round trip of the window's brings every event of it.
        log_.Sync();
        return done;
    }

    olvane::test::TempFolder temp_;
    std::string path_ = temp_.File("played.mac");
    EventLog log_;
    TestClient client_;
    LibraryLoop loop_;
};

TEST_F(Playback, KeysButtonsAndWheelReachTheWindowInOrderAtTheirPlaces) {
    client_.Move(5, 5);
    client_.Sync();
    loop_.RunFor(50);
    log_.Clear();
    const std::vector<OlvaneEventMsg> macro = {
        Mouse(0x200, 100, 120, 50),
        Key(0x100, 'A', 0x1E, false, 90),
        Key(0x101, 'A', 0x1E, false, 130),
        Mouse(0x201, 200, 150, 170),  // the pointer moves there first
        Mouse(0x202, 200, 150, 210),
        Mouse(0x204, 200, 150, 250),
        Mouse(0x205, 200, 150, 290),
        Mouse(0x20A, 200, 150, 330, static_cast<std::uint32_t>(-240)),  // two notches back
        Mouse(0x20E, 200, 150, 340, 120),                               // one to the right
        Mouse(0x20B, 200, 150, 370, 2),                                 // the second X button
        Mouse(0x20C, 200, 150, 380, 2),
        Key(0x100, 0x26, 0x48, true, 400),  // Up, an extended key
        Key(0x101, 0x26, 0x48, true, 410),
        Key(0x104, 'Z', 0, false, 420),  // no scan code: played by its virtual key
        Key(0x105, 'Z', 0, false, 430),
    };
    Play(macro);
    ASSERT_TRUE(RunToEnd(5000));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, static_cast<int>(macro.size()));

    const unsigned a = client_.Keycode(XK_a);
    const unsigned up = client_.Keycode(XK_Up);
    const unsigned z = client_.Keycode(XK_z);
    const std::vector<std::string> expected = {
        "key+" + std::to_string(a),  "key-" + std::to_string(a), "button+1@200,150",
        "button-1@200,150",          "button+3@200,150",         "button-3@200,150",
        "button+5@200,150",          "button-5@200,150",         "button+5@200,150",
        "button-5@200,150",          "button+7@200,150",         "button-7@200,150",
        "button+9@200,150",          "button-9@200,150",         "key+" + std::to_string(up),
        "key-" + std::to_string(up), "key+" + std::to_string(z), "key-" + std::to_string(z),
    };
    EXPECT_EQ(log_.KeysAndButtons(), expected);

    // The moves: one to (100, 120), then one to the click's place, nothing else.
    std::vector<std::string> moves;
    for (const LoggedEvent& event : log_.Events()) {
        if (event.type == MotionNotify) {
            moves.push_back(event.Describe());
        }
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"move@100,120", "move@200,150"}));
}

// A button or wheel recorded wherever the pointer was (both coordinates
// 0x80000000) happens wherever it is, and nothing moves it.
TEST_F(Playback, ButtonsWhereThePointerIsHappenThereAndMoveNothing) {
    client_.Move(321, 234);
    client_.Sync();
    loop_.RunFor(50);
    log_.Clear();
    constexpr int kWhere = INT32_MIN;
    Play({Mouse(0x201, kWhere, kWhere, 10), Mouse(0x202, kWhere, kWhere, 20),
          Mouse(0x20A, kWhere, kWhere, 30, 120)});
    ASSERT_TRUE(RunToEnd(5000));
    EXPECT_EQ(log_.KeysAndButtons(),
              (std::vector<std::string>{"button+1@321,234", "button-1@321,234", "button+4@321,234",
                                        "button-4@321,234"}));
    for (const LoggedEvent& event : log_.Events()) {
        EXPECT_NE(event.type, MotionNotify) << event.Describe();
    }
    int x = 0;
    int y = 0;
    client_.PointerAt(x, y);
    EXPECT_EQ(x, 321);
    EXPECT_EQ(y, 234);
}

TEST_F(Playback, GapsOnTheServerClockAreTheRecordedGaps) {
    std::vector<OlvaneEventMsg> macro;
    const std::uint32_t gaps[] = {30, 0, 17, 45, 1, 25, 60, 3, 33, 12};
    std::uint32_t time = 20;
    for (std::size_t i = 0; i < std::size(gaps); ++i) {
        time += gaps[i];
        macro.push_back(Mouse(0x200, 10 + static_cast<int>(i), 300, time));
    }
    Play(macro);
    ASSERT_TRUE(RunToEnd(5000));
    std::vector<std::uint32_t> times;
    for (const LoggedEvent& event : log_.Events()) {
        if (event.type == MotionNotify) {
            times.push_back(event.time);
        }
    }
    ASSERT_EQ(times.size(), macro.size());
    // Precision is the benchmark's business, and how late a gap may end is the
    // machine's: only what the player decides is checked. Every due time is
    // measured from the moment the previous event was taken, so a gap is never
    // shorter than recorded (but for the server's millisecond rounding). A busy
    // machine may hold up an event at the server, which shortens the gap after
    // it, so two are forgiven; a player that ignores, shortens, rounds down or
    // catches up on its delays misses most of them.
    int outOfBounds = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const auto gap = static_cast<int>(times[i] - times[i - 1]);
        const auto recorded = static_cast<int>(gaps[i]);
        if (gap < recorded - 1) {
            ++outOfBounds;
            std::printf("gap %zu: %d ms on the server, %d ms recorded\n", i, gap, recorded);
        }
    }
    const auto played = static_cast<int>(times.back() - times.front());
    const auto recordedTotal = static_cast<int>(macro.back().time - macro.front().time);
    EXPECT_LE(outOfBounds, 2);
    EXPECT_GE(played, recordedTotal - 45);
}

TEST_F(Playback, ControlEscapeEndsItWithOneCallAndNothingLeftDown) {
    const std::vector<OlvaneEventMsg> macro = {
        Key(0x100, 0x10, 0x2A, false, 10),  // Shift down
        Mouse(0x201, 50, 60, 20),           // left button down
        Key(0x100, 'A', 0x1E, false, 30),   // a down
        Key(0x101, 'A', 0x1E, false, 5000), Key(0x101, 0x10, 0x2A, false, 5010),
        Mouse(0x202, 50, 60, 5020),
    };
    Play(macro);
    const std::vector<ScriptStep> script = {
        {300, [this] { client_.Key(XK_Control_L, true); }},
        {320, [this] { client_.Key(XK_Escape, true); }},
        {330, [this] { client_.Key(XK_Escape, false); }},
        {340, [this] { client_.Key(XK_Control_L, false); }},
    };
    ASSERT_TRUE(RunToEnd(3000, script));
    loop_.RunFor(100);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, 3);
    client_.Sync();
    EXPECT_EQ(client_.KeysDown(), "");
    EXPECT_EQ(client_.ButtonsDown(), 0u);
}

// A person's Ctrl+Esc: Escape is still held when the playback ends. The keys
// and button the macro held are released to the window that has the focus,
// which would otherwise keep them down for ever.
TEST_F(Playback, ControlEscapeHeldByTheUserLetsTheWindowSeeTheReleases) {
    const std::vector<OlvaneEventMsg> macro = {
        Key(0x100, 0x10, 0x2A, false, 10),  // Shift down
        Key(0x100, 'A', 0x1E, false, 20),   // a down
        Mouse(0x201, 50, 60, 30),           // left button down
        Key(0x101, 'A', 0x1E, false, 5000), Key(0x101, 0x10, 0x2A, false, 5010),
        Mouse(0x202, 50, 60, 5020),
    };
    const unsigned a = client_.Keycode(XK_a);
    const unsigned shift = client_.Keycode(XK_Shift_L);
    Play(macro);
    // Everything pressed as the window sees it, then the user's Ctrl+Esc,
    // Escape held for 200 ms.
    ASSERT_TRUE(loop_.RunUntil([this] { return log_.KeysAndButtons().size() == 3; }, 3000));
    client_.Key(XK_Control_L, true);
    client_.Key(XK_Escape, true);
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 3000));
    loop_.RunFor(200);
    client_.Key(XK_Escape, false);
    client_.Key(XK_Control_L, false);
    client_.Sync();
    log_.Sync();
    const std::vector<std::string> expected = {
        "key+" + std::to_string(shift), "key+" + std::to_string(a), "button+1@50,60",
        // released in the order of their codes, the button last
        "key-" + std::to_string(a < shift ? a : shift),
        "key-" + std::to_string(a < shift ? shift : a), "button-1@50,60"};
    // The user's own keys aside.
    std::vector<std::string> users;
    for (const unsigned long keysym : {XK_Control_L, XK_Escape}) {
        users.push_back("key+" + std::to_string(client_.Keycode(keysym)));
        users.push_back("key-" + std::to_string(client_.Keycode(keysym)));
    }
    std::vector<std::string> played;
    for (const std::string& seen : log_.KeysAndButtons()) {
        if (std::find(users.begin(), users.end(), seen) == users.end()) {
            played.push_back(seen);
        }
    }
    EXPECT_EQ(played, expected);
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(Playback, ControlEscapeCancelsWhenAnotherClientHoldsCtrlAltEsc) {
    // A desktop may keep Ctrl+Alt+Esc for itself; Ctrl+Esc alone still cancels.
    Display* other = client_.Get();
    XGrabKey(other, static_cast<int>(client_.Keycode(XK_Escape)), ControlMask | Mod1Mask,
             DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
    client_.Sync();
    Play({Mouse(0x200, 1, 2, 10), Mouse(0x200, 3, 4, 5000)});
    const std::vector<ScriptStep> script = {
        {200, [this] { client_.Key(XK_Control_L, true); }},
        {210, [this] { client_.Tap(XK_Escape); }},
        {220, [this] { client_.Key(XK_Control_L, false); }},
    };
    ASSERT_TRUE(RunToEnd(3000, script));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, 1);
}

TEST_F(Playback, AnEndWithKeysStillDownReleasesThem) {
    const std::vector<OlvaneEventMsg> macro = {
        Key(0x100, 0x11, 0x1D, false, 10),                            // Control
        Key(0x100, 0x12, 0x38, true, 20),                             // right Alt
        Key(0x100, 0x10, 0x36, false, 30),                            // right Shift
        Key(0x100, 'Q', 0x10, false, 40),  Mouse(0x207, 70, 80, 50),  // middle button
        Mouse(0x20B, 70, 80, 60, 1),
    };
    Play(macro);
    ASSERT_TRUE(RunToEnd(3000));
    EXPECT_EQ(finishedCalls, 1);
    client_.Sync();
    EXPECT_EQ(client_.KeysDown(), "");
    EXPECT_EQ(client_.ButtonsDown(), 0u);
}

TEST_F(Playback, TheNormalEndReleasesControlAndAltOnTheServerButNotShift) {
    // Held by another client, as a hot key's modifiers may still be when a
    // playback ends.
    client_.Key(XK_Control_R, true);
    client_.Key(XK_Alt_L, true);
    client_.Key(XK_Shift_L, true);
    client_.Sync();
    Play({Mouse(0x200, 30, 40, 10)});
    ASSERT_TRUE(RunToEnd(3000));
    client_.Sync();
    EXPECT_EQ(client_.KeysDown(), std::to_string(client_.Keycode(XK_Shift_L)));
    client_.Key(XK_Shift_L, false);
    client_.Sync();
}

TEST_F(Playback, ItsOwnControlEscapeIsPlayedAndDoesNotCancel) {
    const std::vector<OlvaneEventMsg> macro = {
        Key(0x100, 0x11, 0x1D, false, 10), Key(0x100, 0x1B, 0x01, false, 20),
        Key(0x101, 0x1B, 0x01, false, 30), Key(0x101, 0x11, 0x1D, false, 40),
        Key(0x100, 'S', 0x1F, false, 50),  Key(0x101, 'S', 0x1F, false, 60),
    };
    Play(macro);
    ASSERT_TRUE(RunToEnd(3000));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, 6);
    const unsigned escape = client_.Keycode(XK_Escape);
    const std::vector<std::string> keys = log_.KeysAndButtons();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "key+" + std::to_string(escape)), keys.end());
    // Ctrl+Esc still cancels the next playback when the user presses it.
    finishedCalls = 0;
    progressCalls = 0;
    Play({Key(0x100, 'S', 0x1F, false, 5000)});
    const std::vector<ScriptStep> script = {
        {100, [this] { client_.Key(XK_Control_L, true); }},
        {110, [this] { client_.Tap(XK_Escape); }},
        {120, [this] { client_.Key(XK_Control_L, false); }},
    };
    ASSERT_TRUE(RunToEnd(2000, script));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, 0);
}

TEST_F(Playback, RepeatedPassesAtOwnSpeed) {
    const std::vector<OlvaneEventMsg> macro = {Mouse(0x200, 1, 2, 9000), Mouse(0x200, 3, 4, 9500)};
    Play(macro, OlvanePlaybackOptions{false, false, 5, 2});
    ASSERT_TRUE(RunToEnd(3000));
    EXPECT_EQ(progressCalls, 6);
    int moves = 0;
    for (const LoggedEvent& event : log_.Events()) {
        moves += event.type == MotionNotify ? 1 : 0;
    }
    EXPECT_EQ(moves, 6);
}

TEST_F(Playback, ALostServerConnectionEndsItAsACancel) {
    XKeyboardState before{};
    XGetKeyboardControl(client_.Get(), &before);
    Play({Mouse(0x200, 1, 2, 100), Key(0x100, 'A', 0x1E, false, 150),
          Key(0x101, 'A', 0x1E, false, 10000)});
    const std::vector<ScriptStep> script = {
        {400, [this] {
             // The library's own window names its
             // connection; the server drops it.
             Window root = 0;
             Window parent = 0;
             Window* children = nullptr;
             unsigned count = 0;
             Display* d = client_.Get();
             XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
             for (unsigned i = 0; i < count; ++i) {
                 char* name = nullptr;
                 if (XFetchName(d, children[i], &name) && name != nullptr) {
                     if (std::string(name) == "OlvaneLib") {
                         XKillClient(d, children[i]);
                     }
                     XFree(name);
                 }
             }
             XFree(children);
             XSync(d, False);
         }}};
    ASSERT_TRUE(RunToEnd(3000, script));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, 2);
    // The held A is let go and repeats again as before, though the connection
    // that pressed it is gone.
    client_.Sync();
    EXPECT_EQ(client_.KeysDown(), "");
    XKeyboardState after{};
    XGetKeyboardControl(client_.Get(), &after);
    EXPECT_EQ(std::string(after.auto_repeats, 32), std::string(before.auto_repeats, 32));
    // The server lets go of a dead client's keys; and the next playback connects anew.
    finishedCalls = 0;
    progressCalls = 0;
    Play({Mouse(0x200, 7, 8, 10)});
    ASSERT_TRUE(RunToEnd(3000));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, 1);
}

}  // namespace
}  // namespace olvane::x11::test
