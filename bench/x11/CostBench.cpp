// What the X11 layer and the program cost while they wait, as figures (not a
// test): tools/with-display build/bench/x11/olvane_x11_cost_bench [IDLE_SECONDS]
// 1. A recording that sees no input, over IDLE_SECONDS (10 by default), with
//    the mouse as positions and as relative motion.
// 2. A playback at recorded speed of the timing macro's kind, as long.
// 3. The program with its main window up and nothing to do, as long.
// 4. From a Pause press, and from a Ctrl+Esc, to the recording's finished
//    callback, over 20 trials each.
// Processor time is a share of one core; context switches are voluntary and
// involuntary ones together, a measure of how often the process wakes.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchMacro.h"
#include "MappedWindow.h"
#include "OlvaneLib.h"
#include "ProcessCost.h"
#include "TimingFigures.h"

extern char** environ;

namespace {

using olvane::bench::CostSample;
using olvane::bench::PrintCost;
using olvane::bench::SampleCost;

constexpr int kLatencyTrials = 20;

bool finished = false;
void OnFinished() {
    finished = true;
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The way a program's event loop serves the library: asleep until the event
// descriptor is readable. Returns at `untilNs`, or once a session has finished.
void RunLibrary(std::int64_t untilNs, bool untilFinished) {
    while (!(untilFinished && finished)) {
        const std::int64_t left = untilNs - NowNs();
        if (left <= 0) {
            return;
        }
        pollfd wait{OlvaneEventFd(), POLLIN, 0};
        poll(&wait, 1, static_cast<int>((left + 999'999) / 1'000'000));
        OlvaneDispatchEvents();
    }
}

std::string TempMacro() {
    char pattern[] = "/tmp/olvane-cost-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    return pattern;
}

void IdleRecording(double seconds, Display* input, std::int32_t mouse, const char* what) {
    const std::string path = TempMacro();
    finished = false;
    const OlvaneRecordOptions options{sizeof(OlvaneRecordOptions), mouse, 0};
    if (RecordToWithOptions(path.c_str(), &options, OnFinished) != 0) {
        std::printf("   recording did not start\n");
        return;
    }
    RunLibrary(NowNs() + 200'000'000, true);  // past the start's own work
    const CostSample before = SampleCost(getpid());
    RunLibrary(NowNs() + static_cast<std::int64_t>(seconds * 1e9), true);
    const CostSample after = SampleCost(getpid());
    PrintCost(what, before, after);
    const KeyCode pause = XKeysymToKeycode(input, XK_Pause);
    XTestFakeKeyEvent(input, pause, True, CurrentTime);
    XTestFakeKeyEvent(input, pause, False, CurrentTime);
    XSync(input, False);
    RunLibrary(NowNs() + 2'000'000'000, true);
    std::remove(path.c_str());
}

void Playback(double seconds) {
    // Gaps of 0-50 ms average 25 ms.
    const int count = std::max(10, static_cast<int>(seconds * 1000 / 25));
    const std::vector<OlvaneEventMsg> macro = olvane::bench::MakeMacro(count, 50, 7);
    const std::string path = TempMacro();
    WriteMacroFile(path.c_str(), macro.data(), count);
    finished = false;
    const CostSample before = SampleCost(getpid());
    if (PlaybackFrom(path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished, nullptr) !=
        0) {
        std::printf("   playback did not start\n");
        return;
    }
    RunLibrary(NowNs() + static_cast<std::int64_t>(seconds * 4e9), true);
    const CostSample after = SampleCost(getpid());
    char label[64];
    std::snprintf(label, sizeof label, "playback of %d events at recorded speed", count);
    PrintCost(label, before, after);
    std::remove(path.c_str());
}

void IdleProgram(double seconds, Display* display) {
#ifdef OLVANE_PROGRAM
    char folder[] = "/tmp/olvane-cost-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    // A settings folder of its own, so that no hot key or last file interferes.
    setenv("XDG_CONFIG_HOME", folder, 1);
    char* arguments[] = {const_cast<char*>(OLVANE_PROGRAM), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, OLVANE_PROGRAM, nullptr, nullptr, arguments, environ) != 0) {
        std::perror("posix_spawn");
        return;
    }
    XSetErrorHandler(olvane::bench::IgnoreXErrors);
    const std::int64_t giveUp = NowNs() + 10'000'000'000;
    bool mapped = false;
    while (!mapped && NowNs() < giveUp) {
        XSync(display, False);
        mapped =
            olvane::bench::MappedWindowNamed(display, DefaultRootWindow(display), "Olvane v2.0");
        if (!mapped) {
            usleep(5'000);
        }
    }
    if (mapped) {
        sleep(1);  // past its start-up
        const CostSample before = SampleCost(pid);
        usleep(static_cast<useconds_t>(seconds * 1e6));
        const CostSample after = SampleCost(pid);
        PrintCost("program, idle main window", before, after);
    } else {
        std::printf("   the program's main window never appeared\n");
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    const std::string remove = std::string("rm -rf ") + folder;
    if (std::system(remove.c_str()) != 0) {
        std::fprintf(stderr, "could not remove %s\n", folder);
    }
#else
    (void)seconds;
    (void)display;
    std::printf("   program, idle main window: not built\n");
#endif
}

// From the press of `keys` (in order) to the finished callback, in ms.
std::vector<double> EndLatencies(Display* input, const std::vector<KeySym>& keys) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> settleMs(30, 90);  // any phase of a periodic wake
    std::vector<double> latencies;
    const std::string path = TempMacro();
    for (int trial = 0; trial < kLatencyTrials; ++trial) {
        finished = false;
        if (RecordTo(path.c_str(), 0, OnFinished) != 0) {
            break;
        }
        RunLibrary(NowNs() + settleMs(random) * 1'000'000, true);
        const std::int64_t pressed = NowNs();
        for (const KeySym key : keys) {
            XTestFakeKeyEvent(input, XKeysymToKeycode(input, key), True, CurrentTime);
        }
        XFlush(input);
        RunLibrary(NowNs() + 5'000'000'000, true);
        if (finished) {
            latencies.push_back(static_cast<double>(NowNs() - pressed) / 1e6);
        }
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            XTestFakeKeyEvent(input, XKeysymToKeycode(input, *key), False, CurrentTime);
        }
        XSync(input, False);
        if (!finished) {
            EndSessions();
        }
    }
    std::remove(path.c_str());
    return latencies;
}

void PrintLatencies(const char* label, const std::vector<double>& latencies) {
    std::printf(
        "   %s to finished callback: median %.1f ms, max %.1f ms (%zu of %d trials"
        " ended; target <= 50 ms)\n",
        label, olvane::bench::Percentile(latencies, 0.5), olvane::bench::Percentile(latencies, 1.0),
        latencies.size(), kLatencyTrials);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 10.0;
    Display* input = XOpenDisplay(nullptr);
    if (input == nullptr || OlvaneEventFd() < 0) {
        std::printf("no X display\n");
        return 1;
    }
    std::printf(
        "Costs over %.1f s each (target for the idle recording: <= 0.3 %% of a core,"
        " <= 100 context switches/s)\n",
        seconds);
    IdleRecording(seconds, input, OLVANE_MOUSE_ABSOLUTE, "idle recording");
    IdleRecording(seconds, input, OLVANE_MOUSE_RELATIVE, "idle recording, relative mouse");
    Playback(seconds);
    IdleProgram(seconds, input);
    PrintLatencies("Pause press", EndLatencies(input, {XK_Pause}));
    PrintLatencies("Ctrl+Esc press", EndLatencies(input, {XK_Control_L, XK_Escape}));
    XCloseDisplay(input);
    return 0;
}
