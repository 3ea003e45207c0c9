// On Windows the library's hooks run inside this thread's message retrieval,
// so the loop waits for messages; the console's control handler runs on a
// thread of the system's and only wakes the loop with a thread message.

#include "SessionLoop.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "Diagnostics.h"
#include "OlvaneLib.h"

namespace olvane::cli {
namespace {

constexpr UINT kWmStopRequest = WM_APP + 0x4C;

std::atomic<DWORD> loopThread{0};
std::atomic<bool> stopNoted{false};
// The console's Control+C or Control+Break among the requests.
std::atomic<bool> interruptNoted{false};
std::atomic<bool> breakNoted{false};
// Set once the loop has ended the sessions, for a console that is closing.
HANDLE sessionsEnded = nullptr;

BOOL WINAPI NoteStopRequest(DWORD kind) {
    if (kind == CTRL_C_EVENT) {
        interruptNoted = true;
    } else if (kind == CTRL_BREAK_EVENT) {
        breakNoted = true;
    }
    stopNoted = true;
    PostThreadMessageW(loopThread, kWmStopRequest, 0, 0);
    if (kind == CTRL_CLOSE_EVENT || kind == CTRL_LOGOFF_EVENT || kind == CTRL_SHUTDOWN_EVENT) {
        // The process ends when this returns: give the loop the time to write
        // the recording first (the system allows a few seconds).
        WaitForSingleObject(sessionsEnded, 4000);
    }
    return TRUE;
}

class Win32SessionLoop final : public SessionLoop {
public:
    ~Win32SessionLoop() override {
        SetConsoleCtrlHandler(NoteStopRequest, FALSE);
        loopThread = 0;
        CloseHandle(sessionsEnded);
        sessionsEnded = nullptr;
    }

    bool Install() {
        sessionsEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (sessionsEnded == nullptr) {
            Fail("cannot create an event: system error " + std::to_string(GetLastError()));
            return false;
        }
        // A thread has its message queue from its first call of a message function.
        MSG message;
        PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
        loopThread = GetCurrentThreadId();
        if (!SetConsoleCtrlHandler(NoteStopRequest, TRUE)) {
            Fail("cannot handle Ctrl+C: system error " + std::to_string(GetLastError()));
            return false;
        }
        return true;
    }

    bool StopRequested() const override { return stopNoted; }
    EndingKeys StopKeys() const override {
        if (interruptNoted) {
            return kInterruptKeys;
        }
        return breakNoted ? kBreakKeys : EndingKeys{};
    }

protected:
    void WaitForWork(int timeoutMs) override { Pump(static_cast<DWORD>(timeoutMs)); }
    void SessionsSettled() override { SetEvent(sessionsEnded); }

private:
    // Waits for a message (a sent one included: the hooks arrive that way) or
    // the time-out, then retrieves and dispatches all there are.
    static void Pump(DWORD timeoutMs) {
        MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.hwnd == nullptr && message.message == kWmStopRequest) {
                stopNoted = true;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

}  // namespace

std::unique_ptr<SessionLoop> SessionLoop::Open() {
    auto loop = std::make_unique<Win32SessionLoop>();
    if (!loop->Install()) {
        return nullptr;
    }
    return loop;
}

}  // namespace olvane::cli
