// Timing of the X11 layer under a real X server, as figures (not a test):
//   tools/with-display build/bench/x11/olvane_x11_bench
// 1. A 2,000-event macro with gaps of 0 to 50 ms at recorded speed: the
//    player's lateness against each event's due instant (µs), and from an
//    independent RECORD client the gaps, the total duration and lost events.
// 1b. The same macro played by `olvane-cli play --speed 2` (a process of its
//    own): the gaps against half the recorded ones, and the total duration.
// 2. The highest rate at own speed with interval 0.
// 3. A recording of a 5,000 events/s burst, with none lost.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BenchMacro.h"
#include "OlvaneLib.h"
#include "Player.h"
#include "RecordProbe.h"
#include "TimingFigures.h"
#include "X11Platform.h"

namespace {

using olvane::bench::MakeMacro;
using olvane::bench::Percentile;
using olvane::bench::PrintGapFigures;
using olvane::bench::ProbedEvent;
using olvane::bench::RecordProbe;
using olvane::bench::TimingMacro;

bool finished = false;
void OnFinished() {
    finished = true;
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

class Lateness final : public olvane::x11::PlaybackTimingObserver {
public:
    void OnPlayed(std::int64_t dueNs, std::int64_t playedNs) override {
        microseconds.push_back(static_cast<double>(playedNs - dueNs) / 1000.0);
    }
    std::vector<double> microseconds;
};

void RunLibraryUntilFinished() {
    while (!finished) {
        pollfd wait{OlvaneEventFd(), POLLIN, 0};
        poll(&wait, 1, 100);
        OlvaneDispatchEvents();
    }
}

std::string TempMacro() {
    char pattern[] = "/tmp/olvane-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    return pattern;
}

void RecordedSpeed() {
    const std::vector<OlvaneEventMsg> macro = TimingMacro();
    const int kEvents = static_cast<int>(macro.size());
    const std::string path = TempMacro();
    WriteMacroFile(path.c_str(), macro.data(), kEvents);
    Lateness lateness;
    olvane::x11::X11Platform::Instance().SetPlaybackObserver(&lateness);
    RecordProbe probe;
    finished = false;
    const std::uint32_t startTick = olvane::x11::X11Platform::Instance().TickCount();
    if (PlaybackFrom(path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished, nullptr) !=
        0) {
        std::printf("playback did not start\n");
        return;
    }
    RunLibraryUntilFinished();
    usleep(100'000);
    const std::vector<ProbedEvent> seen = probe.Stop();
    olvane::x11::X11Platform::Instance().SetPlaybackObserver(nullptr);
    std::remove(path.c_str());

    std::printf("1. Recorded speed, %d events, gaps 0-50 ms (recorded %u ms)\n", kEvents,
                macro.back().time - macro.front().time);
    std::printf(
        "   lateness against the due instant: median %.1f us, p99 %.1f us, max %.1f us"
        " (%zu events; target median <= 200 us, p99 <= 1000 us)\n",
        Percentile(lateness.microseconds, 0.5), Percentile(lateness.microseconds, 0.99),
        Percentile(lateness.microseconds, 1.0), lateness.microseconds.size());
    std::vector<double> seenMs;
    for (const ProbedEvent& event : seen) {
        seenMs.push_back(event.time);
    }
    PrintGapFigures(stdout, macro, seenMs);
    if (seen.empty()) {
        return;
    }
    const double fromStart = seen.back().time - startTick;
    std::printf("   start to last event: %.0f ms played vs %u ms recorded: %+.3f %%\n", fromStart,
                macro.back().time,
                100.0 * (fromStart - macro.back().time) / static_cast<double>(macro.back().time));
}

void CliAtDoubleSpeed() {
    constexpr int kEvents = 2000;
    const std::vector<OlvaneEventMsg> macro = MakeMacro(kEvents, 50, 7);
    const std::string path = TempMacro();
    WriteMacroFile(path.c_str(), macro.data(), kEvents);
    RecordProbe probe;
    std::vector<std::string> args = {OLVANE_CLI_PATH, "play",      "--speed", "2",
                                     "--quiet",       "--no-wait", path};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, OLVANE_CLI_PATH, nullptr, nullptr, argv.data(), environ) != 0) {
        std::printf("1b. olvane-cli did not start\n");
        return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    usleep(100'000);
    const std::vector<ProbedEvent> seen = probe.Stop();
    std::remove(path.c_str());
    std::printf("1b. olvane-cli play --speed 2, the same macro (exit status %d)\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::printf("   RECORD client saw %zu events, %d lost\n", seen.size(),
                kEvents - static_cast<int>(std::min<std::size_t>(seen.size(), kEvents)));
    if (seen.size() != static_cast<std::size_t>(kEvents)) {
        return;
    }
    // Against the exact half, and against the whole milliseconds the library
    // schedules (half the time from the start, rounded), which the server's
    // millisecond timestamps can match exactly.
    int within = 0;
    int withinScheduled = 0;
    for (int i = 1; i < kEvents; ++i) {
        const auto played = static_cast<double>(seen[i].time - seen[i - 1].time);
        const double half = static_cast<double>(macro[i].time - macro[i - 1].time) / 2.0;
        const double scheduled = std::round((macro[i].time - macro[0].time) / 2.0) -
                                 std::round((macro[i - 1].time - macro[0].time) / 2.0);
        within += std::fabs(played - half) <= 1.0 ? 1 : 0;
        withinScheduled += std::fabs(played - scheduled) <= 1.0 ? 1 : 0;
    }
    const double half = (macro.back().time - macro.front().time) / 2.0;
    const double played = seen.back().time - seen.front().time;
    std::printf(
        "   gaps within 1 ms of half the recorded: %.2f %%; of the scheduled whole"
        " milliseconds: %.2f %% (target >= 99 %%)\n",
        100.0 * within / (kEvents - 1), 100.0 * withinScheduled / (kEvents - 1));
    std::printf(
        "   first to last event: %.0f ms played vs %.1f ms (half the recorded): %+.3f %%"
        " (target within 0.3 %%)\n",
        played, half, 100.0 * (played - half) / half);
}

void OwnSpeed() {
    constexpr int kEvents = 20000;
    std::vector<OlvaneEventMsg> macro = MakeMacro(kEvents, 0, 1);
    const std::string path = TempMacro();
    WriteMacroFile(path.c_str(), macro.data(), kEvents);
    RecordProbe probe;
    finished = false;
    const std::int64_t start = NowNs();
    PlaybackFrom(path.c_str(), OlvanePlaybackOptions{false, false, 0, 0}, OnFinished, nullptr);
    RunLibraryUntilFinished();
    const double seconds = static_cast<double>(NowNs() - start) / 1e9;
    usleep(200'000);
    const std::vector<ProbedEvent> seen = probe.Stop();
    std::remove(path.c_str());
    std::printf(
        "2. Own speed, interval 0: %d events in %.3f s = %.0f events/s; RECORD client"
        " saw %zu (%d lost)\n",
        kEvents, seconds, kEvents / seconds, seen.size(),
        kEvents - static_cast<int>(std::min<std::size_t>(seen.size(), kEvents)));
}

void RecordingBurst() {
    constexpr int kEvents = 10000;
    constexpr std::int64_t kPeriodNs = 200'000;  // 5,000 events/s
    const std::string path = TempMacro();
    finished = false;
    if (RecordTo(path.c_str(), 0, OnFinished) != 0) {
        std::printf("recording did not start\n");
        return;
    }
    std::atomic<bool> injected{false};
    double achievedRate = 0;
    std::thread injector([&] {
        Display* display = XOpenDisplay(nullptr);
        const std::int64_t start = NowNs();
        for (int i = 0; i < kEvents; ++i) {
            const std::int64_t due = start + i * kPeriodNs;
            timespec at{static_cast<time_t>(due / 1'000'000'000),
                        static_cast<long>(due % 1'000'000'000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
            XTestFakeMotionEvent(display, 0, 10 + i % 1000, 10 + (i / 1000), CurrentTime);
            XFlush(display);
        }
        XSync(display, False);
        achievedRate = kEvents / (static_cast<double>(NowNs() - start) / 1e9);
        usleep(50'000);
        const KeyCode pause = XKeysymToKeycode(display, XK_Pause);
        XTestFakeKeyEvent(display, pause, True, CurrentTime);
        XTestFakeKeyEvent(display, pause, False, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
        injected = true;
    });
    RunLibraryUntilFinished();
    injector.join();
    OlvaneEventMsg* events = nullptr;
    int32_t count = 0;
    ReadMacroFile(path.c_str(), &events, &count);
    delete[] events;
    std::remove(path.c_str());
    std::printf("3. Recording a burst of %d moves at %.0f events/s: %d recorded, %d lost\n",
                kEvents, achievedRate, count, kEvents - count);
}

}  // namespace

int main() {
    XInitThreads();
    if (OlvaneEventFd() < 0) {
        std::printf("no event descriptor\n");
        return 1;
    }
    RecordedSpeed();
    CliAtDoubleSpeed();
    OwnSpeed();
    RecordingBurst();
    return 0;
}
