// Relative motion on a private X server, as a game in mouse-look mode meets
// it: a client that holds the pointer in its window, puts it back to the
// middle at every move and turns by XInput 2's raw motion. A recording that
// takes the motion as distances holds what the mouse (XTEST's relative motion
// here) did, the game's grab notwithstanding; a playback of relative motion
// gives the game exactly those distances.

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "MessageKinds.h"
#include "MotionThrows.h"
#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
#include "support/MacroOnDisk.h"
#include "support/MouseLookClient.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

using olvane::test::MotionsOf;
using olvane::test::Sum;
using olvane::test::Throws;

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

constexpr OlvanePlaybackOptions kRecordedSpeed{true, false, 0, 0};
constexpr OlvaneRecordOptions kRelative{sizeof(OlvaneRecordOptions), OLVANE_MOUSE_RELATIVE, 0};

class RelativeMotion : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        loop_.AlsoWatch(game_.Fd(), [this] { game_.Pump(); });
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::vector<OlvaneEventMsg> ReadBack() { return ReadMacro(path_); }

    void MoveBy(const std::vector<Motion>& motions, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            client_.MoveBy(motions[i].dx, motions[i].dy);
        }
    }

    // Records in relative mode what the script does, until Pause is held.
    void Record(std::vector<ScriptStep> script, int pauseAtMs) {
        ASSERT_EQ(RecordToWithOptions(path_.c_str(), &kRelative, OnFinished), 0);
        script.push_back({pauseAtMs, [this] { client_.Key(XK_Pause, true); }});
        script.push_back({pauseAtMs + 60, [this] { client_.Key(XK_Pause, false); }});
        ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 10000, script));
    }

    void Play(const std::vector<OlvaneEventMsg>& macro) {
        ASSERT_EQ(
            WriteMacroFile(path_.c_str(), macro.data(), static_cast<std::uint32_t>(macro.size())),
            0);
        finishedCalls = 0;
        ASSERT_EQ(PlaybackFrom(path_.c_str(), kRecordedSpeed, OnFinished, nullptr), 0);
        ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 10000));
        game_.Sync();
    }

    olvane::test::TempFolder temp_;
    std::string path_ = temp_.File("relative.mac");
    MouseLookClient game_;
    TestClient client_;
    LibraryLoop loop_;
};

TEST_F(RelativeMotion, ARecordingHoldsEveryDistanceThoughAGameHoldsThePointer) {
    ASSERT_TRUE(game_.Grab());
    const std::vector<Motion> throws = Throws(120);
    const std::size_t half = throws.size() / 2;
    Record({{50, [&] { MoveBy(throws, 0, half); }},
            {120, [this] { client_.Click(1); }},
            {190, [&] { MoveBy(throws, half, throws.size()); }}},
           300);
    const std::vector<OlvaneEventMsg> events = ReadBack();

    // Every motion, one record each, in order: none lost, none doubled by the
    // game's putting the pointer back, none made of the pointer's positions.
    EXPECT_EQ(MotionsOf(events), throws);
    EXPECT_EQ(Sum(MotionsOf(events)), Sum(throws));
    // The click between the halves, where the pointer was.
    std::vector<std::uint32_t> messages;
    for (const OlvaneEventMsg& event : events) {
        EXPECT_NE(event.message, kWmMouseMove);
        if (event.message != kRelativeMotion && ClassOf(event.message) != InputClass::Key) {
            messages.push_back(event.message);
            EXPECT_TRUE(IsWherePointerIs(event)) << std::hex << event.message;
        }
    }
    EXPECT_EQ(messages, (std::vector<std::uint32_t>{kWmLButtonDown, kWmLButtonUp}));
    std::size_t clickAt = 0;
    while (clickAt < events.size() && events[clickAt].message != kWmLButtonDown) {
        ++clickAt;
    }
    EXPECT_EQ(
        MotionsOf({events.begin(), events.begin() + static_cast<std::ptrdiff_t>(clickAt)}),
        (std::vector<Motion>{throws.begin(), throws.begin() + static_cast<std::ptrdiff_t>(half)}));
    // The game saw the same motion and the click; it put the pointer back.
    game_.Sync();
    EXPECT_EQ(game_.Raw(), AsRaw(throws));
    EXPECT_EQ(game_.Presses(), (std::vector<unsigned>{1}));
    EXPECT_GT(game_.Recentred(), 0);

    // Played back, the game turns by exactly the recorded counts, once more.
    game_.Clear();
    Play(events);
    EXPECT_EQ(game_.Raw(), AsRaw(throws));
    EXPECT_EQ(game_.RawSum(), (RawDistance{static_cast<double>(Sum(throws).dx),
                                           static_cast<double>(Sum(throws).dy)}));
    EXPECT_EQ(game_.Presses(), (std::vector<unsigned>{1}));
}

// A gaming mouse reports a thousand times a second and more: five motions every
// millisecond for a second, a click among them, all recorded in their order.
TEST_F(RelativeMotion, ABurstAtFiveThousandMotionsASecondIsRecordedWhole) {
    ASSERT_TRUE(game_.Grab());
    constexpr int kPerMs = 5;
    constexpr int kMs = 1000;
    constexpr int kClickAfterMs = 500;
    std::vector<Motion> sent;
    for (int i = 0; i < kPerMs * kMs; ++i) {
        sent.push_back({i % 7 - 3 == 0 ? 4 : i % 7 - 3, (i / 7) % 5 - 2});
    }
    std::vector<ScriptStep> script;
    for (int ms = 0; ms < kMs; ++ms) {
        script.push_back({20 + ms, [this, ms, &sent] {
                              MoveBy(sent, static_cast<std::size_t>(ms * kPerMs),
                                     static_cast<std::size_t>((ms + 1) * kPerMs));
                              if (ms == kClickAfterMs - 1) {
                                  client_.Click(1);
                              }
                          }});
    }
    Record(script, 20 + kMs + 100);
    const std::vector<OlvaneEventMsg> events = ReadBack();
    EXPECT_EQ(MotionsOf(events), sent);
    EXPECT_EQ(Sum(MotionsOf(events)), Sum(sent));
    std::size_t motionsBeforeClick = 0;
    for (const OlvaneEventMsg& event : events) {
        if (event.message == kWmLButtonDown) {
            break;
        }
        motionsBeforeClick += event.message == kRelativeMotion ? 1 : 0;
    }
    EXPECT_EQ(motionsBeforeClick, static_cast<std::size_t>(kClickAfterMs * kPerMs));
    game_.Sync();
    EXPECT_EQ(game_.Raw().size(), sent.size());
}

TEST_F(RelativeMotion, AtTheScreensEdgeTheDeviceStillMoves) {
    client_.Move(0, 0);
    client_.Sync();
    Record({{50,
             [this] {
                 for (int i = 0; i < 3; ++i) {
                     client_.MoveBy(-50, -50);
                 }
                 client_.MoveBy(20, 10);
             }}},
           150);
    EXPECT_EQ(MotionsOf(ReadBack()),
              (std::vector<Motion>{{-50, -50}, {-50, -50}, {-50, -50}, {20, 10}}));
    int x = -1;
    int y = -1;
    client_.PointerAt(x, y);
    EXPECT_EQ(x, 20);  // the pointer itself stopped at the corner
    EXPECT_EQ(y, 10);
}

TEST_F(RelativeMotion, APlaybackGivesTheGameExactlyItsDistances) {
    ASSERT_TRUE(game_.Grab());
    const std::vector<Motion> throws = Throws(120);
    std::vector<OlvaneEventMsg> macro;
    std::uint32_t time = 10;
    for (std::size_t i = 0; i < throws.size(); ++i) {
        macro.push_back(RelativeMotionRecord(throws[i], time));
        time += i % 10 == 0 ? 2 : 0;  // many in the same millisecond, as a mouse sends them
        if (i == 60) {
            macro.push_back({kWmRButtonDown, kWherePointerIs, kWherePointerIs, time, 0});
            macro.push_back({kWmRButtonUp, kWherePointerIs, kWherePointerIs, time + 1, 0});
        }
    }
    Play(macro);
    EXPECT_EQ(game_.Raw(), AsRaw(throws));
    const Motion sum = Sum(throws);
    EXPECT_EQ(game_.RawSum(),
              (RawDistance{static_cast<double>(sum.dx), static_cast<double>(sum.dy)}));
    EXPECT_EQ(game_.Presses(), (std::vector<unsigned>{3}));
}

// A macro may hold both kinds: moves to positions and motion by distances.
TEST_F(RelativeMotion, AMacroOfBothKindsPlaysBoth) {
    EventLog log;
    loop_.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    const auto by = [](int dx, int dy, std::uint32_t time) {
        return RelativeMotionRecord(Motion{dx, dy}, time);
    };
    Play({{kWmMouseMove, 200, 150, 10, 0},
          by(30, -20, 20),
          by(-5, 7, 30),
          {kWmLButtonDown, kWherePointerIs, kWherePointerIs, 40, 0},
          {kWmLButtonUp, kWherePointerIs, kWherePointerIs, 50, 0},
          {kWmMouseMove, 400, 300, 60, 0},
          by(1, 1, 70),
          {kWmLButtonDown, 10, 20, 80, 0},
          {kWmLButtonUp, 10, 20, 90, 0}});
    log.Sync();
    EXPECT_EQ(log.KeysAndButtons(),
              (std::vector<std::string>{"button+1@225,137", "button-1@225,137", "button+1@10,20",
                                        "button-1@10,20"}));
    // A raw reader sees each move to a position as raw values that are the
    // position itself: why a relative recording clicks where the pointer is.
    EXPECT_EQ(game_.Raw(), (std::vector<RawDistance>{
                               {200, 150}, {30, -20}, {-5, 7}, {400, 300}, {1, 1}, {10, 20}}));
}

}  // namespace
}  // namespace olvane::x11::test
