// Real recordings on a private X server: a second client types and clicks with
// XTEST while the library records through RECORD, until Pause is held.

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/LibraryLoop.h"
#include "support/MacroOnDisk.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

struct Expected {
    std::uint32_t message;
    std::uint32_t paramL;
    std::uint32_t paramH;
    std::uint32_t hwnd;
};

class Recording : public ::testing::Test {
protected:
    void SetUp() override { finishedCalls = 0; }
    void TearDown() override { std::remove(path_.c_str()); }

    std::vector<OlvaneEventMsg> ReadBack() { return ReadMacro(path_); }

    // Holds Pause the way a user ends a recording.
    std::vector<ScriptStep> HoldPause(int atMs) {
        return {{atMs, [this] { client_.Key(XK_Pause, true); }},
                {atMs + 60, [this] { client_.Key(XK_Pause, false); }}};
    }

    olvane::test::TempFolder temp_;
    std::string path_ = temp_.File("recorded.mac");
    TestClient client_;
    LibraryLoop loop_;
};

TEST_F(Recording, KeysClicksAndWheelInOrderWithTheirCodes) {
    client_.Move(10, 10);
    client_.Sync();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point before = Clock::now();
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    // When the press and the release were sent and when the server had handled
    // each: it stamped them in between, however late a busy machine ran them.
    Clock::time_point pressSent;
    Clock::time_point pressHandled;
    Clock::time_point releaseSent;
    Clock::time_point releaseHandled;
    std::vector<ScriptStep> script = {
        {50,
         [&] {
             pressSent = Clock::now();
             client_.Key(XK_a, true);
             client_.Sync();
             pressHandled = Clock::now();
         }},
        {90,
         [&] {
             releaseSent = Clock::now();
             client_.Key(XK_a, false);
             client_.Sync();
             releaseHandled = Clock::now();
         }},
        {130, [this] { client_.Move(300, 200); }},
        {170, [this] { client_.Click(1); }},
        {210, [this] { client_.Click(4); }},
        {250, [this] { client_.Click(7); }},
        {290, [this] { client_.Click(3); }},
        {330,
         [this] {
             client_.Key(XK_Shift_L, true);
             client_.Tap(XK_b);
             client_.Key(XK_Shift_L, false);
         }},
        {370,
         [this] {
             client_.Key(XK_Alt_L, true);
             client_.Tap(XK_x);
             client_.Key(XK_Alt_L, false);
         }},
        {410,
         [this] {
             client_.Key(XK_Control_L, true);
             client_.Key(XK_Alt_L, true);
             client_.Tap(XK_x);
             client_.Key(XK_Alt_L, false);
             client_.Key(XK_Control_L, false);
         }},
        {450, [this] { client_.Tap(XK_Control_R); }},
        {490, [this] { client_.Tap(XK_Up); }},
    };
    for (ScriptStep& step : HoldPause(540)) {
        script.push_back(step);
    }
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    loop_.RunFor(100);  // a Pause release or anything late must not count again
    EXPECT_EQ(finishedCalls, 1);

    const std::vector<Expected> expected = {
        {0x100, 0x1E41, 1, 0},      {0x101, 0x1E41, 1, 0},  // a
        {0x200, 300, 200, 0},                               // move
        {0x201, 300, 200, 0},       {0x202, 300, 200, 0},   // left click
        {0x20A, 300, 200, 120},                             // wheel away from the user
        {0x20E, 300, 200, 120},                             // wheel to the right
        {0x204, 300, 200, 0},       {0x205, 300, 200, 0},   // right click
        {0x100, 0x2A10, 1, 0},      {0x100, 0x3042, 1, 0},  // Shift, b
        {0x101, 0x3042, 1, 0},      {0x101, 0x2A10, 1, 0},
        {0x104, 0x3812, 1, 0},      {0x104, 0x2D58, 1, 0},  // Alt, x: system keys
        {0x105, 0x2D58, 1, 0},      {0x105, 0x3812, 1, 0},
        {0x100, 0x1D11, 1, 0},      {0x100, 0x3812, 1, 0},  // Control+Alt+x: Control
        {0x100, 0x2D58, 1, 0},      {0x101, 0x2D58, 1, 0},  // makes them plain keys
        {0x101, 0x3812, 1, 0},      {0x101, 0x1D11, 1, 0},
        {0x100, 0x1D11, 0x8001, 0}, {0x101, 0x1D11, 0x8001, 0},  // right Control
        {0x100, 0x4826, 0x8001, 0}, {0x101, 0x4826, 0x8001, 0},  // Up
    };
    const std::vector<OlvaneEventMsg> records = ReadBack();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].message, expected[i].message);
        EXPECT_EQ(records[i].paramL, expected[i].paramL);
        EXPECT_EQ(records[i].paramH, expected[i].paramH);
        EXPECT_EQ(records[i].hwnd, expected[i].hwnd);
    }
    // Times count from the start, on the server's clock: the first press came
    // 50 ms in or later, and no later than the server had handled it; the gap
    // to the release is that between the server's two stamps. (A few
    // milliseconds either way for the rounding of the two clocks.)
    constexpr std::int64_t kSlackMs = 3;
    const auto ms = [](Clock::duration d) {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    EXPECT_GE(records[0].time, 45u);
    EXPECT_LE(static_cast<std::int64_t>(records[0].time), ms(pressHandled - before) + kSlackMs);
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_GE(records[i].time, records[i - 1].time) << i;
    }
    const auto gap = static_cast<std::int64_t>(records[1].time - records[0].time);
    EXPECT_GE(gap, ms(releaseSent - pressHandled) - kSlackMs);
    EXPECT_LE(gap, ms(releaseHandled - pressSent) + kSlackMs);
}

// Typed the moment the recording has started, before this thread does
// anything else: still in the recording.
TEST_F(Recording, TheFirstKeyRightAfterTheStartIsRecorded) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    client_.Tap(XK_w);
    client_.Sync();
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, HoldPause(100)));
    const std::vector<OlvaneEventMsg> records = ReadBack();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, 0x100u);
    EXPECT_EQ(records[0].paramL, 0x1157u);
    EXPECT_EQ(records[1].message, 0x101u);
}

TEST_F(Recording, IgnoringTheMouseKeepsOnlyKeys) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0x101, OnFinished), 0);  // low byte 1: ignore
    std::vector<ScriptStep> script = {
        {40, [this] { client_.Move(120, 130); }},
        {60, [this] { client_.Tap(XK_q); }},
        {80, [this] { client_.Click(1); }},
        {100, [this] { client_.Click(5); }},
    };
    for (ScriptStep& step : HoldPause(150)) {
        script.push_back(step);
    }
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    const std::vector<OlvaneEventMsg> records = ReadBack();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, 0x100u);
    EXPECT_EQ(records[0].paramL, 0x1051u);
    EXPECT_EQ(records[1].message, 0x101u);
}

TEST_F(Recording, PauseBeforeAnyInputWritesAnEmptyMacro) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, HoldPause(30)));
    loop_.RunFor(100);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(ReadBack().empty());
}

TEST_F(Recording, ControlEscapeCancelsAndNeitherKeyIsRecorded) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    // Control held a while, as a user reaches for Escape.
    const std::vector<ScriptStep> script = {
        {40, [this] { client_.Tap(XK_w); }},
        {80, [this] { client_.Key(XK_Control_L, true); }},
        {280, [this] { client_.Key(XK_Escape, true); }},
        {380, [this] { client_.Key(XK_Escape, false); }},
        {400, [this] { client_.Key(XK_Control_L, false); }},
    };
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    loop_.RunFor(200);
    EXPECT_EQ(finishedCalls, 1);
    const std::vector<OlvaneEventMsg> records = ReadBack();
    ASSERT_EQ(records.size(), 2u);  // w down and up; no Control, no Escape
    EXPECT_EQ(records[0].message, 0x100u);
    EXPECT_EQ(records[0].paramL, 0x1157u);
    EXPECT_EQ(records[1].message, 0x101u);
    EXPECT_EQ(records[1].paramL, 0x1157u);
    // The cancel ended this recording only: the next one starts and records.
    finishedCalls = 0;
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    std::vector<ScriptStep> again = {{40, [this] { client_.Tap(XK_e); }}};
    for (ScriptStep& step : HoldPause(80)) {
        again.push_back(step);
    }
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, again));
    EXPECT_EQ(ReadBack().size(), 2u);
}

// Keys held at the end of a recording, repeating, when the user ends it.
enum class HeldEnding { Pause, ControlEscape, CloseWithAltF4 };

struct HeldCase {
    const char* name;
    std::vector<unsigned long> held;  // pressed in this order, held to the end
    std::vector<std::uint32_t> heldVks;
    std::uint32_t repeatingVk;  // the last held, which the server repeats
    HeldEnding ending;
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldAtTheEnd : public Recording, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override {
        Recording::SetUp();
        // Repeats from 200 ms on, so that a hold of a few hundred ms repeats.
        XAutoRepeatOn(client_.Get());
        XkbGetAutoRepeatRate(client_.Get(), XkbUseCoreKbd, &delay_, &interval_);
        XkbSetAutoRepeatRate(client_.Get(), XkbUseCoreKbd, 200, 30);
        client_.Sync();
    }
    void TearDown() override {
        XkbSetAutoRepeatRate(client_.Get(), XkbUseCoreKbd, delay_, interval_);
        client_.Sync();
        Recording::TearDown();
    }

    unsigned delay_ = 660;
    unsigned interval_ = 40;
};

INSTANTIATE_TEST_SUITE_P(
    Endings, HeldAtTheEnd,
    ::testing::Values(
        HeldCase{"RightArrowThenPause", {XK_Right}, {0x27}, 0x27, HeldEnding::Pause},
        HeldCase{
            "RightArrowThroughControlEscape", {XK_Right}, {0x27}, 0x27, HeldEnding::ControlEscape},
        // Olvane's window closed with Alt+F4 while Shift+A are held.
        HeldCase{
            "ShiftAThenAltF4", {XK_Shift_L, XK_a}, {0x10, 'A'}, 'A', HeldEnding::CloseWithAltF4}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Only the keys of the gesture that ended the recording are left out: every
// press of the keys the user still holds is kept, the server's repeats too.
TEST_P(HeldAtTheEnd, EveryPressButTheGesturesIsKept) {
    const HeldCase& c = GetParam();
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    std::vector<ScriptStep> script = {{40, [this] { client_.Tap(XK_w); }}};
    int at = 80;
    for (const unsigned long key : c.held) {
        script.push_back({at, [this, key] { client_.Key(key, true); }});
        at += 20;
    }
    at += 500;
    switch (c.ending) {
        case HeldEnding::Pause:
            script.push_back({at, [this] { client_.Key(XK_Pause, true); }});
            break;
        case HeldEnding::ControlEscape:
            script.push_back({at, [this] { client_.Key(XK_Control_L, true); }});
            script.push_back({at + 100, [this] { client_.Key(XK_Escape, true); }});
            break;
        case HeldEnding::CloseWithAltF4:
            // What the program does on the close that Alt+F4 brings.
            script.push_back({at, [this] { client_.Key(XK_Alt_L, true); }});
            script.push_back({at + 50, [this] { client_.Key(XK_F4, true); }});
            script.push_back({at + 100, [] {
                                  const std::int32_t keys[] = {0x12, 0x73};
                                  EndSessionsWithKeys(keys, 2);
                              }});
            break;
    }
    const bool ended = loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script);
    for (const unsigned long key : {XK_Pause, XK_Escape, XK_F4, XK_Alt_L, XK_Control_L}) {
        client_.Key(key, false);
    }
    for (auto key = c.held.rbegin(); key != c.held.rend(); ++key) {
        client_.Key(*key, false);
    }
    client_.Sync();
    ASSERT_TRUE(ended);
    const std::vector<OlvaneEventMsg> records = ReadBack();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].paramL & 0xFF, 'W');
    EXPECT_EQ(records[1].message, 0x101u);
    // Then only presses of the held keys, in the order they went down, the
    // last one's repeats after them.
    std::size_t repeats = 0;
    for (std::size_t i = 2; i < records.size(); ++i) {
        const std::uint32_t vk = records[i].paramL & 0xFF;
        // Repeats that come once Alt is down are system keys.
        EXPECT_TRUE(records[i].message == 0x100u || records[i].message == 0x104u) << "record " << i;
        if (i - 2 < c.heldVks.size()) {
            EXPECT_EQ(vk, c.heldVks[i - 2]) << "record " << i;
        } else {
            EXPECT_EQ(vk, c.repeatingVk) << "record " << i;
            ++repeats;
        }
    }
    EXPECT_EQ(records.size(), 2 + c.heldVks.size() + repeats);
    EXPECT_GE(repeats, 2u) << "the server did not repeat the held key";
}

TEST_F(Recording, ABurstOfInputIsRecordedWhole) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    constexpr int kMoves = 2000;
    std::vector<ScriptStep> script = {{20, [this] {
                                           for (int i = 0; i < kMoves; ++i) {
                                               client_.Move(i % 1000, i / 1000);
                                           }
                                       }}};
    for (ScriptStep& step : HoldPause(300)) {
        script.push_back(step);
    }
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 10000, script));
    EXPECT_EQ(ReadBack().size(), static_cast<std::size_t>(kMoves));
}

TEST_F(Recording, ABurstAtFiveThousandEventsASecondIsRecordedWhole) {
    client_.Move(700, 700);  // away from every position of the burst
    client_.Sync();
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    // Five moves every millisecond for a second, each to a new position.
    constexpr int kPerMs = 5;
    constexpr int kMs = 1000;
    std::vector<ScriptStep> script;
    for (int ms = 0; ms < kMs; ++ms) {
        script.push_back({20 + ms, [this, ms] {
                              for (int i = ms * kPerMs; i < (ms + 1) * kPerMs; ++i) {
                                  client_.Move(i % 500, i / 500);
                              }
                          }});
    }
    for (ScriptStep& step : HoldPause(20 + kMs + 100)) {
        script.push_back(step);
    }
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 20000, script));
    const std::vector<OlvaneEventMsg> records = ReadBack();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(kPerMs * kMs));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].message, 0x200u);
        EXPECT_EQ(records[i].paramL, i % 500);
        EXPECT_EQ(records[i].paramH, i / 500);
    }
}

// The server hands out recorded input only when it has output for some client;
// a recording must see Pause while the user still holds it, with nothing else
// happening on the desktop.
TEST_F(Recording, PauseHeldOnAnIdleDesktopEndsTheRecordingBeforeItIsReleased) {
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        finishedCalls = 0;
        ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
        loop_.RunFor(40 + 37 * trial);  // any phase of whatever the layer does periodically
        client_.Key(XK_Pause, true);
        const bool endedWhileHeld = loop_.RunUntil([] { return finishedCalls > 0; }, 300);
        client_.Key(XK_Pause, false);
        client_.Sync();
        EXPECT_TRUE(endedWhileHeld);
        ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000));
        EXPECT_TRUE(ReadBack().empty());
    }
}

// Ctrl+Esc reaches the layer twice: from the recording and from its own grab.
// Whichever comes first, the input that went before it belongs to the macro.
TEST_F(Recording, InputJustBeforeControlEscapeIsKept) {
    struct Case {
        const char* name;
        std::function<void(TestClient&)> before;
        std::vector<std::uint32_t> messages;  // the cancel's own keys are left out
    };
    const std::vector<Case> cases = {
        {"a tap", [](TestClient& c) { c.Tap(XK_a); }, {0x100, 0x101}},
        {"a move and a click",
         [](TestClient& c) {
             c.Move(50, 60);
             c.Click(1);
         },
         {0x200, 0x201, 0x202}},
        {"three taps",
         [](TestClient& c) {
             c.Tap(XK_a);
             c.Tap(XK_b);
             c.Tap(XK_c);
         },
         {0x100, 0x101, 0x100, 0x101, 0x100, 0x101}},
    };
    client_.Move(10, 10);
    client_.Sync();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        finishedCalls = 0;
        ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
        loop_.RunFor(30);
        // All in one go, as fast as a person can never type but a script can.
        test.before(client_);
        client_.Key(XK_Control_L, true);
        client_.Key(XK_Escape, true);
        ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000));
        client_.Key(XK_Escape, false);
        client_.Key(XK_Control_L, false);
        client_.Sync();
        loop_.RunFor(50);
        std::vector<std::uint32_t> messages;
        for (const OlvaneEventMsg& record : ReadBack()) {
            messages.push_back(record.message);
        }
        EXPECT_EQ(messages, test.messages);
    }
}

// A program that closes ends its recording with EndSessions, the moment after
// the user's last key: what the server had taken in by then is the macro's,
// also what the recording had not read yet.
TEST_F(Recording, EndSessionsRightAfterTheInputKeepsAllOfIt) {
    struct Case {
        const char* name;
        std::function<void(TestClient&)> input;
        std::vector<std::uint32_t> messages;
        std::int32_t end;
    };
    std::vector<std::uint32_t> burst;
    for (int i = 0; i < 100; ++i) {
        burst.insert(burst.end(), {0x200, 0x100, 0x101});
    }
    const std::vector<Case> cases = {
        {"a tap", [](TestClient& c) { c.Tap(XK_a); }, {0x100, 0x101}, OLVANE_END_ENDED},
        {"typed text",
         [](TestClient& c) { c.Type("abc"); },
         {0x100, 0x101, 0x100, 0x101, 0x100, 0x101},
         OLVANE_END_ENDED},
        {"a move and a click",
         [](TestClient& c) {
             c.Move(50, 60);
             c.Click(1);
         },
         {0x200, 0x201, 0x202},
         OLVANE_END_ENDED},
        {"a burst",
         [](TestClient& c) {
             for (int i = 0; i < 100; ++i) {
                 c.Move(100 + i, 200);
                 c.Tap(XK_x);
             }
         },
         burst, OLVANE_END_ENDED},
        // Held before the end, Pause ended the recording itself.
        {"a tap, then Pause held",
         [](TestClient& c) {
             c.Tap(XK_a);
             c.Key(XK_Pause, true);
         },
         {0x100, 0x101},
         OLVANE_END_COMPLETED},
    };
    client_.Move(10, 10);
    client_.Sync();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        finishedCalls = 0;
        ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
        loop_.RunFor(30);
        test.input(client_);
        client_.Sync();  // the server has handled every event
        EndSessions();
        EXPECT_EQ(finishedCalls, 1);
        EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), test.end);
        if (test.end == OLVANE_END_COMPLETED) {
            client_.Key(XK_Pause, false);
            client_.Sync();
        }
        std::vector<std::uint32_t> messages;
        for (const OlvaneEventMsg& record : ReadBack()) {
            messages.push_back(record.message);
        }
        EXPECT_EQ(messages, test.messages);
    }
}

TEST(RecordingWithoutServer, ReportsTheDeviceNotConnected) {
    setenv("DISPLAY", ":4999", 1);
    // Asked for: without a display, a build with evdev would take that instead.
    ASSERT_EQ(OlvaneSelectBackend("x11"), 0);
    finishedCalls = 0;
    EXPECT_EQ(RecordTo("/tmp/olvane-never-written", 0, OnFinished), 1167);
    EXPECT_EQ(finishedCalls, 0);
    EXPECT_EQ(access("/tmp/olvane-never-written", F_OK), -1);
    OlvanePlaybackOptions options{true, false, 0, 0};
    const char* macro = "/tmp/olvane-no-server.macro";
    const OlvaneEventMsg event{0x200, 1, 1, 0, 0};
    ASSERT_EQ(WriteMacroFile(macro, &event, 1), 0);
    EXPECT_EQ(PlaybackFrom(macro, options, OnFinished, nullptr), 1167);
    EXPECT_EQ(finishedCalls, 1);
    std::remove(macro);
}

}  // namespace
}  // namespace olvane::x11::test
