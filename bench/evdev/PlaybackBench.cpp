// Playback timing through uinput as the kernel stamps it: olvane-cli play of
// the timing macro of every platform, against the reference player that
// writes each event at its absolute deadline (figures, not a test). Run in
// the test VM, where uinput exists and no desktop takes the input, on one
// processor (emulated processors wake each other late, which blurs the
// figures):
//   tools/vm-run --cpus=1 build/bench/evdev/olvane_evdev_playback_bench [EVENTS]
// Both are read back from their device's own node, one stamp a report: the
// gaps against the recorded ones and the whole duration. The macro's moves
// need the desktop's size, which a private X server's root window gives.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchMacro.h"
#include "DeviceCapabilities.h"
#include "KernelTest.h"
#include "LibraryDriver.h"
#include "NodeRecorder.h"
#include "PersonDevice.h"
#include "ReferencePlayer.h"
#include "TimingFigures.h"
#include "support/PrivateXServer.h"

namespace {

using namespace olvane::evdev;

std::vector<double> Milliseconds(const std::vector<std::int64_t>& stamps) {
    std::vector<double> ms;
    for (const std::int64_t stamp : stamps) {
        ms.push_back(static_cast<double>(stamp) / 1e6);
    }
    return ms;
}

struct Figures {
    double within = -1;   // % of gaps within 1 ms
    double duration = 0;  // played first to last, ms
};

Figures Report(const char* who, const std::vector<OlvaneEventMsg>& macro,
               const std::vector<std::int64_t>& stamps, bool dropped) {
    std::printf("%s%s\n", who,
                dropped ? " (the kernel dropped events for the reader: SYN_DROPPED)" : "");
    const std::vector<double> seen = Milliseconds(stamps);
    olvane::bench::PrintGapFigures(stdout, macro, seen);
    Figures figures;
    figures.within = olvane::bench::GapsWithinOneMs(macro, seen);
    if (seen.size() >= 2) {
        figures.duration = seen.back() - seen.front();
    }
    return figures;
}

Figures Reference(const std::vector<OlvaneEventMsg>& macro) {
    test::PersonDevice device(test::DeviceCapabilities::Keyboard());
    bench::NodeRecorder recorder(device.EventNode(), macro.size());
    const std::int64_t start = bench::MonotonicNowNs() + 100'000'000;
    bench::PlayAtDeadlines(device, macro, start);
    bool dropped = false;
    const std::vector<std::int64_t> stamps = recorder.Collect(dropped);
    return Report("Reference player (a key event at each absolute deadline):", macro, stamps,
                  dropped);
}

Figures OlvaneCliPlay(const std::vector<OlvaneEventMsg>& macro, const std::string& file) {
    test::LibraryDriver::WriteMacro(file, macro);
    const pid_t cli = fork();
    if (cli == 0) {
        // The X server is there for its size only: the playback goes through evdev.
        execl(OLVANE_CLI, OLVANE_CLI, "--backend", "evdev", "play", "--no-wait", "--quiet",
              file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<std::string> node;
    for (int i = 0; i < 1000 && !node; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        node = test::PlaybackDeviceNode();
    }
    if (!node) {
        kill(cli, SIGTERM);
        waitpid(cli, nullptr, 0);
        throw std::runtime_error("olvane-cli play made no playback device");
    }
    // It plays once no desktop takes its device in, a second after making it.
    bench::NodeRecorder recorder(*node, macro.size(), 3000);
    bool dropped = false;
    const std::vector<std::int64_t> stamps = recorder.Collect(dropped);
    int status = 0;
    waitpid(cli, &status, 0);
    return Report("olvane-cli play (evdev backend):", macro, stamps, dropped);
}

int Run(std::size_t events) {
    std::vector<OlvaneEventMsg> macro = olvane::bench::TimingMacro();
    if (events < macro.size()) {
        macro.resize(events);
    }
    olvane::x11::test::PrivateXServer server({}, "1280x1024");
    if (server.Name().empty()) {
        std::fprintf(stderr, "olvane_evdev_playback_bench: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", server.Name().c_str(), 1);
    std::printf(
        "Timing macro: %zu events (moves, and Shift every tenth), gaps 0-50 ms, "
        "recorded %u ms\n",
        macro.size(), macro.back().time - macro.front().time);
    const Figures reference = Reference(macro);
    char folder[] = "/tmp/olvane-evdev-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string file = std::string(folder) + "/timing.mac";
    const Figures ours = OlvaneCliPlay(macro, file);
    std::remove(file.c_str());
    rmdir(folder);
    if (reference.within >= 0 && ours.within >= 0 && reference.duration > 0) {
        std::printf(
            "olvane-cli against the reference: gaps within 1 ms %.2f %% vs %.2f %% "
            "(ratio %.3f), duration ratio %.4f\n",
            ours.within, reference.within, ours.within / reference.within,
            ours.duration / reference.duration);
    }
    return ours.within >= 0 && reference.within >= 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Its devices type into whatever window has the focus.
    if (!test::KernelTestsWanted()) {
        std::fprintf(stderr,
                     "olvane_evdev_playback_bench: run it in the test VM (tools/vm-run), or set "
                     "OLVANE_KERNEL_TESTS=1 where a desktop may take its input\n");
        return 2;
    }
    try {
        return Run(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : static_cast<std::size_t>(-1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "olvane_evdev_playback_bench: %s\n", error.what());
        return 1;
    }
}
