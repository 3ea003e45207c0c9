// Playback timing through uinput as the kernel stamps it, for the reference
// player (figures, not a test). Run in the test VM, where uinput exists and
// no desktop takes the keys, on one processor (emulated processors wake each
// other late, which blurs the figures):
//   tools/vm-run --cpus=1 build/bench/evdev/olvane_evdev_reference_bench [EVENTS]
// The macro of every platform's timing figures (2,000 events, gaps of 0 to
// 50 ms; or its first EVENTS) played as key events at absolute deadlines, and
// read back from the device's own node: the gaps against the recorded ones,
// the whole duration, and each stamp's lateness against its deadline.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "BenchMacro.h"
#include "DeviceCapabilities.h"
#include "KernelTest.h"
#include "NodeRecorder.h"
#include "PersonDevice.h"
#include "ReferencePlayer.h"
#include "TimingFigures.h"

namespace {

using namespace olvane::evdev;

int Run(std::size_t events) {
    std::vector<OlvaneEventMsg> macro = olvane::bench::TimingMacro();
    if (events < macro.size()) {
        macro.resize(events);
    }
    test::PersonDevice device(test::DeviceCapabilities::Keyboard());
    bench::NodeRecorder recorder(device.EventNode(), macro.size());
    const std::int64_t start = bench::MonotonicNowNs() + 100'000'000;
    const std::vector<std::int64_t> deadlines = bench::PlayAtDeadlines(device, macro, start);
    bool dropped = false;
    const std::vector<std::int64_t> stamps = recorder.Collect(dropped);

    std::printf(
        "Reference player: %zu key events at absolute deadlines, gaps 0-50 ms (recorded"
        " %u ms)%s\n",
        macro.size(), macro.back().time - macro.front().time,
        dropped ? "; the kernel dropped events for the reader (SYN_DROPPED)" : "");
    std::vector<double> seenMs;
    std::vector<double> latenessUs;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        seenMs.push_back(static_cast<double>(stamps[i]) / 1e6);
        if (i < deadlines.size()) {
            latenessUs.push_back(static_cast<double>(stamps[i] - deadlines[i]) / 1e3);
        }
    }
    olvane::bench::PrintGapFigures(stdout, macro, seenMs);
    std::printf("   kernel stamp after the deadline: median %.1f us, p99 %.1f us, max %.1f us\n",
                olvane::bench::Percentile(latenessUs, 0.5),
                olvane::bench::Percentile(latenessUs, 0.99),
                olvane::bench::Percentile(latenessUs, 1.0));
    return stamps.size() == macro.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Its keyboard types 1,000 a's into whatever window has the focus.
    if (!test::KernelTestsWanted()) {
        std::fprintf(stderr,
                     "olvane_evdev_reference_bench: run it in the test VM (tools/vm-run), or set "
                     "OLVANE_KERNEL_TESTS=1 where a desktop may take its keys\n");
        return 2;
    }
    try {
        return Run(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : static_cast<std::size_t>(-1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "olvane_evdev_reference_bench: %s\n", error.what());
        return 1;
    }
}
