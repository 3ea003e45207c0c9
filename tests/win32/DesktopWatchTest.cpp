// What tells the sessions that the user's desktop has gone: which changes of
// the session count, and the watch's own window and event hook.

#include "DesktopWatch.h"

#include <gtest/gtest.h>

#include <wtsapi32.h>

namespace olvane::win32 {
namespace {

TEST(DesktopWatch, ALockOrADisconnectEndsSessionsAndNothingElse) {
    struct Case {
        WPARAM change;
        bool ends;
    };
    const Case cases[] = {
        {WTS_SESSION_LOCK, true},      {WTS_CONSOLE_DISCONNECT, true},
        {WTS_REMOTE_DISCONNECT, true}, {WTS_SESSION_UNLOCK, false},
        {WTS_CONSOLE_CONNECT, false},  {WTS_REMOTE_CONNECT, false},
        {WTS_SESSION_LOGON, false},    {WTS_SESSION_REMOTE_CONTROL, false},
        {WTS_SESSION_CREATE, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopWatch::EndsSessions(c.change), c.ends) << c.change;
    }
}

// The watching window, as the system finds it to tell it of the session.
HWND WatchWindow() {
    return FindWindowExW(HWND_MESSAGE, nullptr, DesktopWatch::kWindowClass, nullptr);
}

// Dispatches the thread's messages until `done` holds or the time is up. An
// event hook outside the process's context is told through the thread's queue,
// and Wine's server may take a moment on a busy machine: one pass over the
// queue can come too early.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        if (done() || GetTickCount64() >= end) {
            return done();
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

TEST(DesktopWatch, TheSessionsNoticeReachesItsWindowWhileItWatches) {
    int left = 0;
    DesktopWatch watch([&] { ++left; });
    ASSERT_EQ(WatchWindow(), nullptr);
    ASSERT_TRUE(watch.Start());
    HWND window = WatchWindow();
    ASSERT_NE(window, nullptr);
    SendMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_EQ(left, 0);
    SendMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    EXPECT_EQ(left, 1);
    // A desktop switch, as the system announces it to event hooks.
    NotifyWinEvent(EVENT_SYSTEM_DESKTOPSWITCH, GetDesktopWindow(), OBJID_WINDOW, CHILDID_SELF);
    EXPECT_TRUE(PumpUntil([&] { return left == 2; }, 5000)) << left;
    watch.Stop();
    EXPECT_EQ(WatchWindow(), nullptr);
    NotifyWinEvent(EVENT_SYSTEM_DESKTOPSWITCH, GetDesktopWindow(), OBJID_WINDOW, CHILDID_SELF);
    // Nothing may come once the watch has stopped; half a second is long
    // enough for a notice that was already on its way.
    PumpUntil([&] { return left != 2; }, 500);
    EXPECT_EQ(left, 2);
}

TEST(DesktopWatch, OneWatchAtATime) {
    DesktopWatch first([] {});
    DesktopWatch second([] {});
    ASSERT_TRUE(first.Start());
    SetLastError(0);
    EXPECT_FALSE(second.Start());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    first.Stop();
    EXPECT_TRUE(second.Start());
}

}  // namespace
}  // namespace olvane::win32
