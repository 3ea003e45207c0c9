#pragma once
// The system's cancel for sessions on the low-level hooks, which the system
// never cancels: while a session watches, Ctrl+Esc pressed by the user (not
// injected), or the desktop going (DesktopWatch), posts WM_CANCELJOURNAL to the
// session's thread, as the system does for journal hooks. The thread's
// GetMessage hook then delivers it to the session. The key presses come from
// RecordCapture's keyboard hook.

#include <windows.h>

#include <cstdint>

#include "EventTranslation.h"

namespace olvane::win32 {

class CancelWatch {
public:
    // Watches on behalf of a session running on threadId: a recording and a
    // playback may watch at once. False, with the last error set, beyond that.
    bool Add(DWORD threadId);
    // False when threadId does not watch.
    bool Remove(DWORD threadId);
    // Whether any session watches.
    bool Watching() const { return watchers_[0] != 0 || watchers_[1] != 0; }

    // Whether a key press, with the modifiers held as it went down, is the cancel.
    static bool IsCancel(std::uint32_t virtualKey, const Modifiers& held, bool injected);
    // Posts the cancel to each watching thread that has not had it yet, one
    // message per thread: its first sight ends every session there. True when
    // a watching session has been sent its cancel.
    bool Deliver();

private:
    // Threads of the watching sessions, and whether each has been sent its cancel.
    DWORD watchers_[2] = {};
    bool cancelSent_[2] = {};
};

}  // namespace olvane::win32
