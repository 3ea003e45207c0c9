// The user's desktop going from under a session (the session locked, another
// desktop taking the input) ends it as a cancel does: a playback stops and lets
// go of what it holds, a recording is written with what came before.
//
// Wine produces neither: its SwitchDesktop leaves the input desktop as it is
// and announces nothing, LockWorkStation is not implemented, and the session
// notification is never sent. So the notices are given here as the system
// gives them: the session's change sent to the window registered for it, the
// desktop switch announced to the event hooks.

#include <windows.h>
// After windows.h, which it needs.
#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Desktop.h"
#include "MacroBuilder.h"
#include "OlvaneLib.h"

namespace olvane::test {
namespace {

int finishedCalls = 0;
int progressReports = 0;

void OnFinished() {
    ++finishedCalls;
}

void OLVANE_CALLBACK OnProgress(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    ++progressReports;
}

enum class Leave { SessionLocked, DesktopSwitched };

struct LeaveCase {
    const char* name;
    Leave leave;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

const LeaveCase kLeaves[] = {{"the session is locked", Leave::SessionLocked},
                             {"another desktop takes the input", Leave::DesktopSwitched}};

// The window that the library registers for the session's notices while a
// session runs.
HWND WatchWindow() {
    return FindWindowExW(HWND_MESSAGE, nullptr, L"OlvaneDesktopWatch", nullptr);
}

// What the system does when the desktop goes.
void LeaveDesktop(Leave leave) {
    if (leave == Leave::SessionLocked) {
        SendMessageW(WatchWindow(), WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    } else {
        NotifyWinEvent(EVENT_SYSTEM_DESKTOPSWITCH, GetDesktopWindow(), OBJID_WINDOW, CHILDID_SELF);
    }
}

bool KeyHeld(int vk) {
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

class DesktopLeave : public ::testing::TestWithParam<LeaveCase> {
protected:
    void SetUp() override {
        finishedCalls = 0;
        progressReports = 0;
        ASSERT_TRUE(window_.Focus(0));
    }
    void TearDown() override { EndSessions(); }

    TestWindow window_;
    TempFile macro_{"olvane-desktop-leave.mac"};
};

TEST_P(DesktopLeave, APlaybackStopsAndLetsGoOfWhatItHolds) {
    MacroBuilder builder;
    builder.Key(VK_LSHIFT, true);
    for (int i = 0; i < 40; ++i) {
        builder.Tap('A');
    }
    ASSERT_TRUE(builder.WriteTo(macro_.c_str()));
    ASSERT_EQ(PlaybackFrom(macro_.c_str(), OlvanePlaybackOptions{false, false, 50, 0}, &OnFinished,
                           &OnProgress),
              0);
    ASSERT_TRUE(PumpUntil([] { return progressReports >= 5; }, 5000));
    EXPECT_NE(WatchWindow(), nullptr) << "nothing watches the desktop";
    ASSERT_TRUE(KeyHeld(VK_SHIFT));
    LeaveDesktop(GetParam().leave);
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 2000)) << "the playback went on";
    PumpFor(100);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_LT(progressReports, static_cast<int>(builder.Events().size()));
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_CANCELLED);
    EXPECT_FALSE(KeyHeld(VK_SHIFT));
    const std::string text = window_.Text(0);
    PumpFor(300);
    EXPECT_EQ(window_.Text(0), text) << "typing went on after the desktop had gone";
    EXPECT_EQ(WatchWindow(), nullptr) << "the watch outlived its session";
}

TEST_P(DesktopLeave, ARecordingIsWrittenWithWhatCameBefore) {
    ASSERT_EQ(RecordTo(macro_.c_str(), 1, &OnFinished), 0);
    ASSERT_TRUE(RunOnDesktop("xdotool type q"));
    PumpFor(100);
    EXPECT_NE(WatchWindow(), nullptr) << "nothing watches the desktop";
    LeaveDesktop(GetParam().leave);
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 2000)) << "the recording went on";
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), OLVANE_END_CANCELLED);
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    ASSERT_EQ(ReadMacroFile(macro_.c_str(), &events, &count), 0);
    std::vector<std::uint32_t> keys;
    for (std::int32_t i = 0; i < count; ++i) {
        keys.push_back(events[i].message);
        keys.push_back(events[i].paramL & 0xFF);
    }
    FreeMacroEvents(events);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{WM_KEYDOWN, 'Q', WM_KEYUP, 'Q'}));
}

INSTANTIATE_TEST_SUITE_P(Ways, DesktopLeave, ::testing::ValuesIn(kLeaves),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) {
                             return param.param.leave == Leave::SessionLocked ? "SessionLocked"
                                                                              : "DesktopSwitched";
                         });

}  // namespace
}  // namespace olvane::test
