// Playback through SendInput into Win32 edit boxes under Wine: the text that
// arrives, its order, where clicks land, repetition, modal loops, the Ctrl+Esc
// cancel, and that nothing stays held down afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "Desktop.h"
#include "MacroBuilder.h"
#include "OlvaneLib.h"

namespace olvane::test {
namespace {

int finishedCalls = 0;
std::vector<std::int32_t> progress;  // messageNumber of each report
std::int32_t lastIteration = -1;

void OnFinished() {
    ++finishedCalls;
}

void OLVANE_CALLBACK OnProgress(std::int32_t iteration, std::int32_t, std::int32_t number,
                                std::int32_t) {
    lastIteration = iteration;
    progress.push_back(number);
}

OlvanePlaybackOptions RecordedSpeed(std::uint32_t repeat = 0) {
    return OlvanePlaybackOptions{true, false, 0, repeat};
}

OlvanePlaybackOptions Every(std::uint32_t intervalMs) {
    return OlvanePlaybackOptions{false, false, intervalMs, 0};
}

bool KeyHeld(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

class SendInputPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        progress.clear();
        lastIteration = -1;
        ASSERT_TRUE(window_.Focus(0));
    }
    void TearDown() override { EndSessions(); }

    // Plays the macro and pumps until it has finished and its input has arrived.
    void Play(const MacroBuilder& builder, OlvanePlaybackOptions options) {
        ASSERT_TRUE(builder.WriteTo(macro_.c_str()));
        ASSERT_EQ(PlaybackFrom(macro_.c_str(), options, &OnFinished, &OnProgress), 0);
        ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 10000));
        PumpFor(150);
    }

    TestWindow window_;
    TempFile macro_{"olvane-playback-test.mac"};
};

TEST_F(SendInputPlayback, TypedTextArrivesInOrderWithShiftedLetters) {
    MacroBuilder builder;
    builder.Type("Hi, World 42!");
    Play(builder, RecordedSpeed());
    EXPECT_EQ(window_.Text(0), "Hi, World 42!");
    EXPECT_EQ(finishedCalls, 1);
    ASSERT_EQ(progress.size(), builder.Events().size());
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i], static_cast<std::int32_t>(i + 1));
    }
}

TEST_F(SendInputPlayback, ClicksLandWhereTheyWereRecorded) {
    MacroBuilder builder;
    builder.Click(window_.CentreOf(1)).Type("xy").Click(window_.CentreOf(0)).Type("z");
    Play(builder, RecordedSpeed());
    EXPECT_EQ(window_.Text(1), "xy");
    EXPECT_EQ(window_.Text(0), "z");
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, window_.CentreOf(0).x);
    EXPECT_EQ(cursor.y, window_.CentreOf(0).y);
}

// A click recorded wherever the pointer was (both coordinates 0x80000000)
// lands wherever the pointer is, and moves it nowhere.
TEST_F(SendInputPlayback, ClicksWhereThePointerIsLandThereAndMoveNothing) {
    const POINT box = window_.CentreOf(1);
    ASSERT_TRUE(SetCursorPos(box.x, box.y));
    constexpr POINT kWherePointerIs{INT32_MIN, INT32_MIN};
    MacroBuilder builder;
    builder.Pointer(WM_LBUTTONDOWN, kWherePointerIs).Pointer(WM_LBUTTONUP, kWherePointerIs);
    builder.Type("xy");
    Play(builder, RecordedSpeed());
    EXPECT_EQ(window_.Text(1), "xy");
    EXPECT_EQ(window_.Text(0), "");
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, box.x);
    EXPECT_EQ(cursor.y, box.y);
}

TEST_F(SendInputPlayback, RepeatedPassesPlayTheMacroAgain) {
    MacroBuilder builder;
    builder.Type("ab");
    Play(builder, RecordedSpeed(2));
    EXPECT_EQ(window_.Text(0), "ababab");
    EXPECT_EQ(lastIteration, 2);
    EXPECT_EQ(progress.size(), 3 * builder.Events().size());
}

TEST_F(SendInputPlayback, ManyEventsDueAtOnceAllArriveInOrder) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    MacroBuilder builder;
    builder.Type(text);  // 120 events, each due as soon as the last was taken
    Play(builder, Every(0));
    EXPECT_EQ(window_.Text(0), text);
    EXPECT_EQ(progress.size(), 120u);
}

TEST_F(SendInputPlayback, RecordedGapsAreWaitedOut) {
    MacroBuilder builder(150);
    builder.Type("abc");  // six events, 150 ms apart
    const ULONGLONG start = GetTickCount64();
    Play(builder, RecordedSpeed());
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_EQ(window_.Text(0), "abc");
    std::printf("six events 150 ms apart took %llu ms\n", elapsed);
    EXPECT_GE(elapsed, 6 * 150u);
}

TEST_F(SendInputPlayback, NoKeyOrButtonStaysDownAfterTheEnd) {
    MacroBuilder builder;
    // Shift, Control and the left button are pressed and never released.
    builder.Key(VK_LSHIFT, true).Tap('A').Key(VK_LCONTROL, true);
    builder.Pointer(WM_LBUTTONDOWN, window_.CentreOf(1));
    Play(builder, RecordedSpeed());
    EXPECT_EQ(window_.Text(0), "A");
    EXPECT_FALSE(KeyHeld(VK_SHIFT));
    EXPECT_FALSE(KeyHeld(VK_CONTROL));
    EXPECT_FALSE(KeyHeld(VK_LBUTTON));
}

TEST_F(SendInputPlayback, ControlEscapeCancelsAndReleasesWhatPlaybackHeld) {
    MacroBuilder builder;
    builder.Key(VK_LSHIFT, true);
    for (int i = 0; i < 40; ++i) {
        builder.Tap('A');
    }
    ASSERT_TRUE(builder.WriteTo(macro_.c_str()));
    ASSERT_EQ(PlaybackFrom(macro_.c_str(), Every(50), &OnFinished, &OnProgress), 0);
    ASSERT_TRUE(RunOnDesktop("sleep 0.5 && xdotool key ctrl+Escape"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    PumpFor(200);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_LT(progress.size(), builder.Events().size()) << "cancelled before the end";
    EXPECT_GT(progress.size(), 0u);
    EXPECT_FALSE(KeyHeld(VK_SHIFT));
    // Nothing more arrives once cancelled.
    const std::string text = window_.Text(0);
    PumpFor(300);
    EXPECT_EQ(window_.Text(0), text);
}

TEST_F(SendInputPlayback, PlaybackGoesOnInsideSomeoneElsesModalLoop) {
    MacroBuilder builder(40);
    for (int i = 0; i < 10; ++i) {
        builder.Pointer(WM_MOUSEMOVE, POINT{50 + 10 * i, 60 + 5 * i});
    }
    ASSERT_TRUE(builder.WriteTo(macro_.c_str()));
    // The finished callback ends the message box's loop, as a program's would
    // end its own; a timer ends it after a while should playback stall.
    static UINT_PTR guard = 0;
    guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); });
    ASSERT_EQ(PlaybackFrom(
                  macro_.c_str(), RecordedSpeed(), [] { PostQuitMessage(0); }, &OnProgress),
              0);
    MessageBoxA(nullptr, "Playback runs behind this box", "Olvane test", MB_OK);
    KillTimer(nullptr, guard);
    MSG quit;
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u) << "the playback stalled inside the modal loop";
    EXPECT_EQ(progress.size(), 10u);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 140);
    EXPECT_EQ(cursor.y, 105);
}

}  // namespace
}  // namespace olvane::test
