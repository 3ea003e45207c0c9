// Memory of a recording of 1,000,000 events: the most bytes the engine held at
// once (counted at operator new), and the growth of the process's peak
// resident size. Registered first, so that no earlier benchmark has raised the
// resident peak already.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "BenchFolder.h"
#include "FakeSystem.h"
#include "MacroFile.h"
#include "OlvaneLib.h"

namespace olvane::bench {
namespace {

constexpr std::uint32_t kEvents = 1000000;
constexpr double kMiB = 1024.0 * 1024.0;

double MaxResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void RecordingPeakMemory(benchmark::State& state) {
    fake::FakeSystem& system = fake::System();
    const std::string path = BenchFile("peak.mac");
    for (auto _ : state) {
        system.Reset();
        system.KeepLogs(false);  // the fake keeps nothing, so all counted is the engine's
        const double rssBefore = MaxResidentMiB();
        const std::size_t before = LiveBytes();
        ResetPeak();
        if (RecordTo(path.c_str(), 0, nullptr) != 0) {
            state.SkipWithError("RecordTo failed");
            return;
        }
        for (std::uint32_t i = 0; i < kEvents; ++i) {
            system.SetTick(i);
            system.Record(EVENTMSG{0x0100, i, 0, 0, 0});
        }
        const std::size_t whileRecording = PeakBytes() - before;
        system.SetKeyDown(kVkPause, true);
        system.Record(EVENTMSG{0x0100, kVkPause, 0, 0, 0});
        const std::size_t overall = PeakBytes() - before;
        state.counters["peak_recording_MiB"] = static_cast<double>(whileRecording) / kMiB;
        state.counters["peak_with_write_MiB"] = static_cast<double>(overall) / kMiB;
        state.counters["maxrss_growth_MiB"] = MaxResidentMiB() - rssBefore;
        state.counters["leftover_bytes"] = static_cast<double>(LiveBytes() - before);
        state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / kMiB;
    }
    std::filesystem::remove(path);
}

void PlaybackPeakMemory(benchmark::State& state) {
    fake::FakeSystem& system = fake::System();
    const std::string path = BenchFile("peak-play.mac");
    {
        std::vector<EVENTMSG> events(kEvents, EVENTMSG{0x0100, 1, 0, 0, 0});
        WriteEventsToFile(path.c_str(), events.data(), events.size());
    }
    for (auto _ : state) {
        system.Reset();
        system.KeepLogs(false);
        const std::size_t before = LiveBytes();
        ResetPeak();
        OlvanePlaybackOptions options{false, false, 0, 0};
        if (PlaybackFrom(path.c_str(), options, nullptr, nullptr) != 0) {
            state.SkipWithError("PlaybackFrom failed");
            return;
        }
        state.counters["peak_loaded_MiB"] = static_cast<double>(PeakBytes() - before) / kMiB;
        EndSessions();
    }
    std::filesystem::remove(path);
}

BENCHMARK(RecordingPeakMemory)
    ->Name("RecordingPeakMemory1M")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlaybackPeakMemory)
    ->Name("PlaybackPeakMemory1M")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace olvane::bench
