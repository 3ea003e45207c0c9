// Relative motion under Wine: a window registered for the mouse's raw input,
// as a game in mouse-look mode reads it, receives exactly the distances that a
// playback of relative motion plays, and a recording that takes the motion as
// distances holds the relative moves that SendInput makes. Wine hands raw input
// out only while a window of some Wine program is in the foreground, which the
// test's window is; it makes none of the X server's own pointer motion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Desktop.h"
#include "MessageKinds.h"
#include "MotionThrows.h"
#include "OlvaneLib.h"
#include "RawInputLog.h"

namespace olvane::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    ++finishedCalls;
}

constexpr OlvanePlaybackOptions kRecordedSpeed{true, false, 0, 0};
constexpr ULONG kOurTag = 0x4F4C564E;  // what the library's played input carries

void SendMouse(DWORD flags, LONG dx, LONG dy) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

class DesktopRelativeMotion : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        ASSERT_TRUE(acceleration_.Off());
        ASSERT_TRUE(window_.Focus(0));
        // Clicks where the pointer is land on the test's window, which keeps
        // the foreground that Wine hands raw input out by, and beside its
        // boxes, whose menus a right click would open; the motion before a
        // click stays there.
        const POINT start = window_.FreeSpot();
        ASSERT_TRUE(SetCursorPos(start.x, start.y));
        PumpFor(50);
    }
    void TearDown() override { EndSessions(); }

    NoAcceleration acceleration_;
    TestWindow window_;
    TempFile macro_{"olvane-relative-test.mac"};
};

TEST_F(DesktopRelativeMotion, AWindowRegisteredForRawInputGetsThePlayedDistances) {
    RawInputLog game;
    ASSERT_TRUE(game.Registered());
    const std::vector<Motion> throws = Throws(60);
    std::vector<OlvaneEventMsg> macro;
    for (std::size_t i = 0; i < throws.size(); ++i) {
        const auto time = static_cast<std::uint32_t>(10 + i);
        macro.push_back(RelativeMotionRecord(throws[i], time));
        if (i == 29) {  // before the long throw, while the pointer is on the window
            macro.push_back({WM_LBUTTONDOWN, kWherePointerIs, kWherePointerIs, time, 0});
            macro.push_back({WM_LBUTTONUP, kWherePointerIs, kWherePointerIs, time, 0});
        }
    }
    ASSERT_EQ(WriteMacroFile(macro_.c_str(), macro.data(), static_cast<uint32_t>(macro.size())), 0);
    ASSERT_EQ(PlaybackFrom(macro_.c_str(), kRecordedSpeed, &OnFinished, nullptr), 0);
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 10000));
    PumpFor(100);
    EXPECT_EQ(game.Moves(), throws);
    EXPECT_EQ(game.Tags(), std::vector<ULONG>(throws.size(), kOurTag));
    EXPECT_EQ(game.Buttons(),
              (std::vector<USHORT>{RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_LEFT_BUTTON_UP}));
}

TEST_F(DesktopRelativeMotion, ARecordingHoldsTheRelativeMovesOfSendInput) {
    const POINT start = window_.FreeSpot();
    const OlvaneRecordOptions relative{sizeof(OlvaneRecordOptions), OLVANE_MOUSE_RELATIVE, 0};
    ASSERT_EQ(RecordToWithOptions(macro_.c_str(), &relative, &OnFinished), 0);
    const std::vector<Motion> throws = Throws(60);
    const std::size_t half = throws.size() / 2;
    Motion reached{start.x, start.y};
    for (std::size_t i = 0; i < half; ++i) {
        reached.dx += throws[i].dx;
        reached.dy += throws[i].dy;
    }
    const Motion target{GetSystemMetrics(SM_CXSCREEN) / 4, GetSystemMetrics(SM_CYSCREEN) * 3 / 4};
    for (std::size_t i = 0; i < half; ++i) {
        SendMouse(MOUSEEVENTF_MOVE, throws[i].dx, throws[i].dy);
    }
    SendMouse(MOUSEEVENTF_RIGHTDOWN, 0, 0);
    SendMouse(MOUSEEVENTF_RIGHTUP, 0, 0);
    // An absolute move, as a remote desktop makes them, to the pixel at a
    // quarter of the primary screen across and three quarters down: a motion
    // by as much as the pointer went from where the first half took it.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 16384, 49152);
    for (std::size_t i = half; i < throws.size(); ++i) {
        SendMouse(MOUSEEVENTF_MOVE, throws[i].dx, throws[i].dy);
    }
    PumpFor(200);
    EndSessions();
    ASSERT_EQ(finishedCalls, 1);
    OlvaneEventMsg* read = nullptr;
    std::int32_t count = 0;
    ASSERT_EQ(ReadMacroFile(macro_.c_str(), &read, &count), 0);
    const std::vector<OlvaneEventMsg> events(read, read + count);
    FreeMacroEvents(read);

    std::vector<std::uint32_t> buttons;
    std::size_t motionsBeforeClick = 0;
    for (const OlvaneEventMsg& event : events) {
        EXPECT_NE(event.message, static_cast<std::uint32_t>(WM_MOUSEMOVE));
        if (event.message == WM_RBUTTONDOWN || event.message == WM_RBUTTONUP) {
            buttons.push_back(event.message);
            EXPECT_TRUE(IsWherePointerIs(event));
        } else if (event.message == kRelativeMotion && buttons.empty()) {
            ++motionsBeforeClick;
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::uint32_t>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
    EXPECT_EQ(motionsBeforeClick, half);
    // The relative moves one record each, the absolute one among them.
    std::vector<Motion> motions = MotionsOf(events);
    ASSERT_EQ(motions.size(), throws.size() + 1);
    EXPECT_EQ(motions[half], (Motion{target.dx - reached.dx, target.dy - reached.dy}));
    motions.erase(motions.begin() + static_cast<std::ptrdiff_t>(half));
    EXPECT_EQ(motions, throws);
}

}  // namespace
}  // namespace olvane::test
