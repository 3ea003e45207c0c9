// Recording through the library's low-level hooks, with input typed on the X
// server by xdotool into a Win32 window under Wine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Desktop.h"
#include "MacroBuilder.h"
#include "OlvaneLib.h"

namespace olvane::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    ++finishedCalls;
}

std::vector<OlvaneEventMsg> ReadBack(const char* path) {
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    if (ReadMacroFile(path, &events, &count) != 0) {
        ADD_FAILURE() << "no macro file at " << path;
        return {};
    }
    std::vector<OlvaneEventMsg> copy(events, events + count);
    delete[] events;
    return copy;
}

bool IsKey(const OlvaneEventMsg& event) {
    return event.message >= WM_KEYDOWN && event.message <= WM_SYSKEYUP;
}

std::vector<OlvaneEventMsg> Keys(const std::vector<OlvaneEventMsg>& events) {
    std::vector<OlvaneEventMsg> keys;
    for (const OlvaneEventMsg& event : events) {
        if (IsKey(event)) {
            keys.push_back(event);
        }
    }
    return keys;
}

class DesktopRecording : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        ASSERT_TRUE(window_.Focus(0));
    }
    void TearDown() override {
        EndSessions();  // a failed test must not leave hooks for the next
    }

    TestWindow window_;
    TempFile macro_{"olvane-recording-test.mac"};
};

TEST_F(DesktopRecording, TypedKeysAreRecordedInOrderUntilPause) {
    ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
    ASSERT_TRUE(RunOnDesktop("xdotool type --delay 40 ab && sleep 0.1 && xdotool key Pause"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    EXPECT_EQ(finishedCalls, 1);
    // The input went on to the window as well.
    EXPECT_EQ(window_.Text(0), "ab");

    const std::vector<OlvaneEventMsg> keys = Keys(ReadBack(macro_.c_str()));
    ASSERT_EQ(keys.size(), 4u);
    const std::uint32_t messages[] = {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP};
    const std::uint32_t codes[] = {'A', 'A', 'B', 'B'};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, messages[i]) << i;
        EXPECT_EQ(keys[i].paramL & 0xFF, codes[i]) << i;
        EXPECT_EQ((keys[i].paramL >> 8) & 0xFF, MapVirtualKeyW(codes[i], MAPVK_VK_TO_VSC)) << i;
        EXPECT_EQ(keys[i].paramH, 1u) << i;
        if (i > 0) {
            EXPECT_GE(keys[i].time, keys[i - 1].time) << i;
        }
    }
    // Times count from the start of the recording, not from the system's start.
    EXPECT_LT(keys.back().time, 10000u);
}

// A program that closes ends its recording with EndSessions while it handles
// one message, before it has retrieved the input that the user gave last:
// that input is recorded too.
TEST_F(DesktopRecording, EndSessionsRecordsTheInputNotYetRetrieved) {
    ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
    ASSERT_TRUE(RunOnDesktop("xdotool type --delay 20 ab", 10000, WhileRunning::Wait));
    EndSessions();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), OLVANE_END_ENDED);
    const std::vector<OlvaneEventMsg> keys = Keys(ReadBack(macro_.c_str()));
    ASSERT_EQ(keys.size(), 4u);
    const std::uint32_t messages[] = {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP};
    const std::uint32_t codes[] = {'A', 'A', 'B', 'B'};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, messages[i]) << i;
        EXPECT_EQ(keys[i].paramL & 0xFF, codes[i]) << i;
    }
}

TEST_F(DesktopRecording, PointerMovesAreRecordedAtTheirScreenPosition) {
    ASSERT_EQ(RecordTo(macro_.c_str(), 0, &OnFinished), 0);
    ASSERT_TRUE(
        RunOnDesktop("xdotool mousemove 300 250 && sleep 0.1 && xdotool mousemove 310 "
                     "260 click 1 && sleep 0.1 && xdotool key Pause"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    const std::vector<OlvaneEventMsg> events = ReadBack(macro_.c_str());
    bool sawFirstMove = false;
    bool sawPress = false;
    bool sawRelease = false;
    for (const OlvaneEventMsg& event : events) {
        if (event.message == WM_MOUSEMOVE && event.paramL == 300 && event.paramH == 250) {
            sawFirstMove = true;
        }
        if (event.message == WM_LBUTTONDOWN) {
            EXPECT_TRUE(sawFirstMove);
            EXPECT_EQ(event.paramL, 310u);
            EXPECT_EQ(event.paramH, 260u);
            sawPress = true;
        }
        if (event.message == WM_LBUTTONUP) {
            EXPECT_TRUE(sawPress);
            sawRelease = true;
        }
    }
    EXPECT_TRUE(sawFirstMove);
    EXPECT_TRUE(sawPress);
    EXPECT_TRUE(sawRelease);
}

TEST_F(DesktopRecording, IgnoredMouseLeavesOnlyKeys) {
    ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
    ASSERT_TRUE(RunOnDesktop(
        "xdotool mousemove 200 150 && xdotool type x && sleep 0.1 && xdotool key Pause"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    const std::vector<OlvaneEventMsg> events = ReadBack(macro_.c_str());
    EXPECT_EQ(Keys(events).size(), 2u);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DesktopRecording, ControlEscapeCancelsLikeTheSystemAndKeepsWhatCameBefore) {
    ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
    // Control held a while, as a user reaches for Escape.
    ASSERT_TRUE(
        RunOnDesktop("xdotool type q && sleep 0.1 && xdotool keydown ctrl && sleep 0.2 && "
                     "xdotool key Escape && xdotool keyup ctrl"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    EXPECT_EQ(finishedCalls, 1);
    const std::vector<OlvaneEventMsg> keys = Keys(ReadBack(macro_.c_str()));
    // Q pressed and released. The cancel's keys are no part of the macro:
    // Escape never reaches it, and Control's press, whose release comes after
    // the end, is left out with it.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].paramL & 0xFF, static_cast<std::uint32_t>('Q'));
    EXPECT_EQ(keys[1].message, static_cast<std::uint32_t>(WM_KEYUP));
    EXPECT_EQ(keys[1].paramL & 0xFF, static_cast<std::uint32_t>('Q'));
    for (const OlvaneEventMsg& key : keys) {
        EXPECT_NE(key.paramL & 0xFF, static_cast<std::uint32_t>(VK_ESCAPE))
            << "the cancelling key is no part of the macro";
        EXPECT_NE(key.paramL & 0xFF, static_cast<std::uint32_t>(VK_CONTROL));
    }
    // The hooks are gone: more typing reaches the window but no recording.
    ASSERT_TRUE(RunOnDesktop("xdotool type w"));
    PumpFor(100);
    EXPECT_EQ(finishedCalls, 1);
}

// A hot key starts a recording while its modifiers are still held; they go up
// during the recording, and from then on the keys are plain keys again.
struct HeldAtStartCase {
    const char* name;
    const char* held;  // xdotool key held down when the recording starts
    int heldKey;
    const char* then;  // what the user does after letting it go
    bool cancelled;
    std::vector<std::uint32_t> keysDown;  // the presses written but the modifiers', in order
};

TEST_F(DesktopRecording, ModifiersHeldAtTheStartCountOnlyUntilTheyAreReleased) {
    const HeldAtStartCase cases[] = {
        {"Escape alone after Control went up",
         "ctrl",
         VK_CONTROL,
         "xdotool key Escape",
         false,
         {VK_ESCAPE}},
        {"Control+Esc still cancels", "ctrl", VK_CONTROL, "xdotool key ctrl+Escape", true, {}},
        {"letters after Alt went up",
         "alt",
         VK_MENU,
         "xdotool type --delay 40 ab",
         false,
         {'A', 'B'}},
    };
    for (const HeldAtStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        finishedCalls = 0;
        ASSERT_TRUE(window_.Focus(0));
        ASSERT_TRUE(RunOnDesktop(std::string("xdotool keydown ") + c.held));
        ASSERT_TRUE(PumpUntil([&] { return GetAsyncKeyState(c.heldKey) < 0; }, 3000));
        ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
        ASSERT_TRUE(RunOnDesktop(std::string("xdotool keyup ") + c.held + " && sleep 0.1 && " +
                                 c.then + " && sleep 0.1"));
        PumpFor(100);
        EXPECT_EQ(finishedCalls > 0, c.cancelled);
        if (finishedCalls == 0) {
            ASSERT_TRUE(RunOnDesktop("xdotool key Pause"));
        }
        ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
        EXPECT_EQ(finishedCalls, 1);

        std::vector<std::uint32_t> keysDown;
        for (const OlvaneEventMsg& key : Keys(ReadBack(macro_.c_str()))) {
            const std::uint32_t code = key.paramL & 0xFF;
            const bool modifier = code == VK_CONTROL || code == VK_MENU || code == VK_SHIFT;
            if ((key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN) && !modifier) {
                keysDown.push_back(code);
            }
            // Nothing but Alt's own release is a system key once Alt is up.
            if ((key.paramL & 0xFF) != VK_MENU) {
                EXPECT_TRUE(key.message == WM_KEYDOWN || key.message == WM_KEYUP)
                    << std::hex << key.message << " for key " << (key.paramL & 0xFF);
            }
        }
        EXPECT_EQ(keysDown, c.keysDown);
    }
}

int playbackFinished = 0;

TEST_F(DesktopRecording, ARecordingBesideAPlaybackTakesOnlyTheUsersInput) {
    TempFile played{"olvane-played-beside.mac"};
    MacroBuilder builder(20);
    builder.Type("xyz");
    ASSERT_TRUE(builder.WriteTo(played.c_str()));
    playbackFinished = 0;

    ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
    ASSERT_EQ(PlaybackFrom(
                  played.c_str(), OlvanePlaybackOptions{true, false, 0, 0},
                  [] { ++playbackFinished; }, nullptr),
              0);
    ASSERT_TRUE(PumpUntil([] { return playbackFinished > 0; }, 5000));
    PumpFor(150);
    ASSERT_TRUE(RunOnDesktop("xdotool type q && sleep 0.1 && xdotool key Pause"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    EXPECT_EQ(window_.Text(0), "xyzq");

    const std::vector<OlvaneEventMsg> keys = Keys(ReadBack(macro_.c_str()));
    ASSERT_EQ(keys.size(), 2u) << "only the typed q, not the played xyz";
    EXPECT_EQ(keys[0].paramL & 0xFF, static_cast<std::uint32_t>('Q'));
    EXPECT_EQ(keys[1].paramL & 0xFF, static_cast<std::uint32_t>('Q'));
}

}  // namespace
}  // namespace olvane::test
