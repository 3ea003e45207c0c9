// What one call of a hook procedure costs: the recording hook per event, and
// one HC_GETNEXT + HC_SKIP pair of the playback hook per event played.
// "via_fake" goes through the fake system's chain dispatch, as a platform
// would call it; "direct" calls the hook procedure itself.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "BenchFolder.h"
#include "CPlaybackSession.h"
#include "CRecordingSession.h"
#include "FakeSystem.h"
#include "Library.h"
#include "MacroFile.h"

namespace olvane::bench {
namespace {

// A recording is ended and started afresh after this many events, so that a
// long run does not grow without bound; the restart is not timed.
constexpr std::int64_t kEventsPerRecording = 1 << 20;

void EndRecording(fake::FakeSystem& system) {
    system.SetKeyDown(kVkPause, true);
    system.Record(EVENTMSG{kWmKeyDown, kVkPause, 0, 0, 0});
    system.SetKeyDown(kVkPause, false);
}

template <bool kDirect>
void RecordHook(benchmark::State& state) {
    fake::FakeSystem& system = fake::System();
    system.Reset();
    system.KeepLogs(false);
    const std::string path = BenchFile("record-hook.mac");
    const std::uint32_t message = state.range(0) != 0 ? kWmMouseMove : kWmKeyDown;
    const std::int32_t ignoreMouse = static_cast<std::int32_t>(state.range(0));
    if (RecordTo(path.c_str(), ignoreMouse, nullptr) != 0) {
        state.SkipWithError("RecordTo failed");
        return;
    }
    std::int64_t sinceStart = 0;
    for (auto _ : state) {
        EVENTMSG event{message, 0x41, 0x1E, system.TickCount(), 0x100};
        if constexpr (kDirect) {
            benchmark::DoNotOptimize(CRecordingSession::RecordHookProc(
                kHcAction, 0, reinterpret_cast<std::intptr_t>(&event)));
        } else {
            benchmark::DoNotOptimize(system.RecordRaw(event));
        }
        system.Advance(1);
        if (++sinceStart == kEventsPerRecording) {
            state.PauseTiming();
            EndRecording(system);
            RecordTo(path.c_str(), ignoreMouse, nullptr);
            sinceStart = 0;
            state.ResumeTiming();
        }
    }
    EndRecording(system);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations());
}

template <bool kDirect>
void PlaybackPair(benchmark::State& state) {
    fake::FakeSystem& system = fake::System();
    system.Reset();
    system.KeepLogs(false);
    const std::string path = BenchFile("playback-pair.mac");
    std::vector<EVENTMSG> events;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        events.push_back(EVENTMSG{kWmKeyDown, i, 0, i, 0x100});
    }
    WriteEventsToFile(path.c_str(), events.data(), events.size());
    // Own speed at interval 0: every event is due at once, so each event is one
    // pair; the passes go on for as long as the benchmark runs.
    OlvanePlaybackOptions options{false, false, 0, std::numeric_limits<std::uint32_t>::max()};
    if (PlaybackFrom(path.c_str(), options, nullptr, nullptr) != 0) {
        state.SkipWithError("PlaybackFrom failed");
        return;
    }
    EVENTMSG event{};
    const auto lParam = reinterpret_cast<std::intptr_t>(&event);
    for (auto _ : state) {
        if constexpr (kDirect) {
            benchmark::DoNotOptimize(CPlaybackSession::PlaybackHookProc(kHcGetNext, 0, lParam));
            benchmark::DoNotOptimize(CPlaybackSession::PlaybackHookProc(kHcSkip, 0, 0));
        } else {
            benchmark::DoNotOptimize(
                system.Dispatch(HookType::JournalPlayback, kHcGetNext, 0, lParam));
            benchmark::DoNotOptimize(system.Dispatch(HookType::JournalPlayback, kHcSkip, 0, 0));
        }
        system.Advance(1);
    }
    EndSessions();
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations());
}

// Argument: 0 records key events; 1 drops mouse events (ignoreMouse).
BENCHMARK(RecordHook<false>)->Name("RecordHookPerEvent/via_fake")->Arg(0)->Arg(1);
BENCHMARK(RecordHook<true>)->Name("RecordHookPerEvent/direct")->Arg(0)->Arg(1);
BENCHMARK(PlaybackPair<false>)->Name("PlaybackGetNextSkipPair/via_fake");
BENCHMARK(PlaybackPair<true>)->Name("PlaybackGetNextSkipPair/direct");

}  // namespace
}  // namespace olvane::bench
