#pragma once

#include <windows.h>

#include "EventLoop.h"
#include "HookTypes.h"
#include "Injector.h"
#include "MillisecondCounter.h"
#include "Timer.h"

namespace olvane::win32 {

// Drives a playback hook the way the system drives a journal-playback hook:
// asks HC_GETNEXT until the delay is 0, waiting out each delay, then plays the
// event with SendInput and calls HC_SKIP. It runs on the thread that started it,
// one step per message of its EventLoop, so playback goes on in whatever
// message loop that thread is in, modal loops of others included.
class Player {
public:
    // False, with the last error set, when the window or the timer cannot be made.
    bool Start(HookProc proc);
    // Ends the playback and lets go of every key and button it holds. May be
    // called from inside the hook procedure.
    void Stop();

private:
    void Step();
    // Waits `delay` ms counted from the start of the millisecond `askedAt` lay in.
    void WaitFrom(LONGLONG askedAt, HookResult delay);
    void TearDown();

    HookProc proc_ = nullptr;
    EventLoop loop_{[this] { Step(); }};
    Timer timer_;
    MillisecondCounter counter_;
    Injector injector_;
    bool running_ = false;
    bool inStep_ = false;
    int stepsWithoutWait_ = 0;
};

}  // namespace olvane::win32
