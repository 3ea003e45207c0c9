// A start that fails under the event loop or a timer (no descriptor left, the
// kernel refusing a watch or a timer) is reported by RecordTo and PlaybackFrom
// and leaves nothing installed. Each case runs in a fresh process, so that the
// library's loop is made under the failure when the case needs it.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/FailingSystemCalls.h"
#include "support/LibraryLoop.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

// The library's result codes (docs/macro-format.md).
constexpr std::int32_t kTooManyOpenFiles = 4;
constexpr std::int32_t kNotEnoughMemory = 8;
constexpr std::int32_t kInvalidParameter = 87;

enum class Kind { Recording, Playback };

struct FailureCase {
    const char* name;
    SystemCall call;
    int passing;  // calls of that kind that succeed first, from the first start
    int error;
    std::int32_t expected;
    bool lasting;  // the library's loop itself is lost: every later start fails too
};

const FailureCase kCases[] = {
    {"the loop's epoll set", SystemCall::EpollCreate, 0, EMFILE, kTooManyOpenFiles, true},
    {"the loop's wake-up", SystemCall::EventFd, 0, EMFILE, kTooManyOpenFiles, true},
    {"the watch of the wake-up", SystemCall::EpollAdd, 0, ENOSPC, kNotEnoughMemory, true},
    {"the capture's timer", SystemCall::TimerCreate, 0, EMFILE, kTooManyOpenFiles, false},
    {"the player's timer", SystemCall::TimerCreate, 1, ENFILE, kTooManyOpenFiles, false},
    {"the watch of a timer", SystemCall::EpollAdd, 1, ENOSPC, kNotEnoughMemory, false},
    {"the watch of the X connection", SystemCall::EpollAdd, 3, ENOMEM, kNotEnoughMemory, false},
    {"setting the session's timer", SystemCall::TimerSet, 0, EINVAL, kInvalidParameter, false},
};

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

std::int32_t Start(Kind kind, const std::string& path) {
    if (kind == Kind::Recording) {
        return RecordTo(path.c_str(), 0, OnFinished);
    }
    const OlvaneEventMsg macro[] = {{0x100, 'A' | (0x1Eu << 8), 1, 0, 0},
                                    {0x101, 'A' | (0x1Eu << 8), 1, 10, 0}};
    if (WriteMacroFile(path.c_str(), macro, 2) != 0) {
        return -2;
    }
    return PlaybackFrom(path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished,
                        nullptr);
}

int grabErrors = 0;
int CountError(Display*, XErrorEvent*) {
    grabErrors += 1;
    return 0;
}

// Whether another client can take Ctrl+Esc now: no cancel watch holds it.
bool CancelKeyFreeNow(TestClient& client) {
    Display* display = client.Get();
    const unsigned escape = client.Keycode(XK_Escape);
    grabErrors = 0;
    XErrorHandler previous = XSetErrorHandler(CountError);
    XGrabKey(display, escape, ControlMask, DefaultRootWindow(display), False, GrabModeAsync,
             GrabModeAsync);
    XSync(display, False);
    XUngrabKey(display, escape, ControlMask, DefaultRootWindow(display));
    XSync(display, False);
    XSetErrorHandler(previous);
    return grabErrors == 0;
}

// The library's ungrab and this client's grab travel on different connections,
// which the server may serve in either order: a moment is allowed for it.
bool CancelKeyFree(TestClient& client) {
    for (int tries = 0; tries < 50; ++tries) {
        if (CancelKeyFreeNow(client)) {
            return true;
        }
        usleep(20'000);
    }
    return false;
}

// The case in this process; what went wrong, or nothing.
std::string RunCase(const FailureCase& c, Kind kind) {
    std::string faults;
    const auto check = [&faults](bool holds, const std::string& what) {
        if (!holds) {
            faults += what + "\n";
        }
    };
    TestClient client;
    const olvane::test::TempFolder temp;
    const std::string path = temp.File("macro.mac");
    FailCall(c.call, c.error, c.passing);
    const std::int32_t result = Start(kind, path);
    FailNoCall();
    check(result == c.expected, "the failed start gave " + std::to_string(result) + ", not " +
                                    std::to_string(c.expected));
    // A playback whose hooks fail has called back; a recording has not.
    check(finishedCalls == (kind == Kind::Playback ? 1 : 0),
          "finished callbacks: " + std::to_string(finishedCalls));
    check(CancelKeyFree(client), "Ctrl+Esc is still grabbed");

    finishedCalls = 0;
    const std::int32_t again = Start(kind, path);
    if (c.lasting) {
        check(again == c.expected, "a start on the lost loop gave " + std::to_string(again));
    } else {
        check(again == 0, "the next start gave " + std::to_string(again));
        if (again == 0) {
            LibraryLoop loop;
            if (kind == Kind::Recording) {
                loop.RunFor(50);
                EndSessions();
            }
            check(loop.RunUntil([] { return finishedCalls > 0; }, 5000),
                  "the next session did not finish");
            check(finishedCalls == 1, "finished callbacks: " + std::to_string(finishedCalls));
            check(ReadMacroFile(path.c_str(), nullptr, nullptr) == 0, "no macro file");
        }
    }
    std::remove(path.c_str());
    return faults;
}

void RunCaseAndExit(const FailureCase& c, Kind kind) {
    const std::string faults = RunCase(c, kind);
    std::fputs(faults.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(faults.empty() ? 0 : 1);
}

class StartFailure : public testing::TestWithParam<Kind> {};

TEST_P(StartFailure, IsReportedAndLeavesNothingInstalled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(RunCaseAndExit(c, GetParam()), testing::ExitedWithCode(0), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, StartFailure, testing::Values(Kind::Recording, Kind::Playback),
                         [](const testing::TestParamInfo<Kind>& param) {
                             return param.param == Kind::Recording ? "Recording" : "Playback";
                         });

// Only a recording watches a connection of its own, for the captured input.
TEST(StartFailureOfARecording, TheWatchOfTheCaptureConnectionIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FailureCase c{"the watch of the capture's connection",
                        SystemCall::EpollAdd,
                        4,
                        ENOSPC,
                        kNotEnoughMemory,
                        false};
    EXPECT_EXIT(RunCaseAndExit(c, Kind::Recording), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace olvane::x11::test
