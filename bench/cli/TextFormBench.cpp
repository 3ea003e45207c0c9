// Dump and build of a 1,000,000-record macro against the library's binary
// WriteMacroFile and ReadMacroFile of the same macro, timed in the same
// iterations. "dump" writes the text form to a file (formatting and the
// atomic, flushed write), "build" reads it from a file and parses it; the
// ratio counters are text time / binary time. text_bytes is the text's size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "BenchFolder.h"
#include "MacroFiles.h"
#include "OlvaneLib.h"
#include "TextForm.h"

namespace olvane::bench {
namespace {

using Clock = std::chrono::steady_clock;
using cli::Macro;

constexpr std::uint32_t kRecords = 1000000;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A working session: typing with Shift now and then, pointer moves, clicks
// and wheel notches, gaps of a few to some hundred milliseconds.
Macro Session() {
    Macro events;
    events.reserve(kRecords);
    std::uint32_t time = 0;
    std::uint32_t x = 400, y = 300;
    for (std::uint32_t i = 0; events.size() < kRecords; ++i) {
        time += 5 + (i * 37) % 180;
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                x = (x + 7 + i % 13) % 1920;
                y = (y + 3 + i % 5) % 1080;
                events.push_back({0x0200, x, y, time, 0});
                break;
            case 4:
                events.push_back({0x0201, x, y, time, 0});
                break;
            case 5:
                events.push_back({0x0202, x, y, time + 1, 0});
                break;
            case 6:
                events.push_back({0x020A, x, y, time, (i % 20 == 6) ? 120u : 0xFFFFFF88u});
                break;
            default: {
                const std::uint32_t letter = 'A' + i % 26;
                const std::uint32_t scan = 0x1E;  // one position for all: still a scan= field
                events.push_back({0x0100, letter | scan << 8, 1, time, 0});
                if (events.size() < kRecords) {
                    events.push_back({0x0101, letter | scan << 8, 1, time + 30, 0});
                }
                break;
            }
        }
    }
    return events;
}

void DumpAndBuildAgainstBinary(benchmark::State& state) {
    const Macro events = Session();
    const std::string macroPath = BenchFile("cli-bench.mac");
    const std::string textPath = BenchFile("cli-bench.txt");
    double binaryWrite = 0, binaryRead = 0, dump = 0, build = 0;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (WriteMacroFile(macroPath.c_str(), events.data(), kRecords) != 0) {
            state.SkipWithError("WriteMacroFile failed");
            return;
        }
        const auto t1 = Clock::now();
        OlvaneEventMsg* array = nullptr;
        std::int32_t count = 0;
        if (ReadMacroFile(macroPath.c_str(), &array, &count) != 0 || count != kRecords) {
            state.SkipWithError("ReadMacroFile failed");
            return;
        }
        FreeMacroEvents(array);
        const auto t2 = Clock::now();
        const std::string text = cli::WriteTextForm(events);
        if (!cli::SaveText(textPath, text)) {
            state.SkipWithError("writing the text failed");
            return;
        }
        const auto t3 = Clock::now();
        std::string read;
        Macro back;
        cli::TextFormError error;
        if (!cli::LoadText(textPath, read) || !cli::ReadTextForm(read, back, error) ||
            back.size() != kRecords) {
            state.SkipWithError("reading the text failed");
            return;
        }
        const auto t4 = Clock::now();
        binaryWrite += Seconds(t0, t1);
        binaryRead += Seconds(t1, t2);
        dump += Seconds(t2, t3);
        build += Seconds(t3, t4);
        textBytes = text.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["binary_write_ms"] = 1000 * binaryWrite / n;
    state.counters["binary_read_ms"] = 1000 * binaryRead / n;
    state.counters["dump_ms"] = 1000 * dump / n;
    state.counters["build_ms"] = 1000 * build / n;
    state.counters["ratio_dump_to_write"] = dump / binaryWrite;
    state.counters["ratio_build_to_read"] = build / binaryRead;
    state.counters["text_bytes"] = static_cast<double>(textBytes);
    state.counters["binary_bytes"] = 6.0 + 20.0 * kRecords;
    std::filesystem::remove(macroPath);
    std::filesystem::remove(textPath);
}
BENCHMARK(DumpAndBuildAgainstBinary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace olvane::bench
