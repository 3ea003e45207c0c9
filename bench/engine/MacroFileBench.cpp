// Writing and reading a macro of 1,000,000 records against a plain write and
// read of the same bytes, timed in the same iterations.
//
// The macro writer replaces the file atomically and flushes it to the disk, so
// it is set against both a plain buffered write and a plain write that is
// flushed to the disk as well; "ratio_*" counters are macro time / plain time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchFolder.h"
#include "MacroFile.h"
#include "OlvaneLib.h"

namespace olvane::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kRecords = 1000000;

// Every step reads into 20 MB of fresh memory. Left to itself, the C library
// hands such blocks back to the system on release and faults them in again on
// the next allocation, and which step pays for that depends on the order of the
// steps. Keeping freed memory in the process measures the reading itself.
void KeepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

std::vector<EVENTMSG> MillionEvents() {
    std::vector<EVENTMSG> events(kRecords);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        events[i] = EVENTMSG{0x0100 + (i & 0x1FF), i, ~i, i * 3, 0x1000};
    }
    return events;
}

// The same bytes as the macro file: the signature, then the records.
bool PlainWrite(const std::string& path, const std::vector<EVENTMSG>& events, bool flush) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const auto* data = reinterpret_cast<const char*>(events.data());
    std::size_t left = events.size() * sizeof(EVENTMSG);
    bool ok = ::write(fd, kMacroSignature, kMacroSignatureSize) ==
              static_cast<ssize_t>(kMacroSignatureSize);
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        ok = written > 0;
        if (ok) {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    if (ok && flush) {
        ok = ::fsync(fd) == 0;
    }
    return ::close(fd) == 0 && ok;
}

// Into a buffer of its own, as the reader must make one too.
std::size_t PlainRead(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    std::error_code error;
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, error));
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    const std::size_t read = std::fread(bytes.get(), 1, size, file);
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.get());
    return read;
}

void WriteMacroMillion(benchmark::State& state) {
    KeepFreedMemory();
    const std::vector<EVENTMSG> events = MillionEvents();
    const std::string macro = BenchFile("million.mac");
    const std::string plain = BenchFile("million.plain");
    double macroTotal = 0;
    double plainTotal = 0;
    double flushedTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto result = WriteMacroFile(macro.c_str(), events.data(), kRecords);
        const auto t1 = Clock::now();
        const bool plainOk = PlainWrite(plain, events, false);
        const auto t2 = Clock::now();
        const bool flushedOk = PlainWrite(plain, events, true);
        const auto t3 = Clock::now();
        if (result != 0 || !plainOk || !flushedOk) {
            state.SkipWithError("a write failed");
            break;
        }
        macroTotal += Seconds(t0, t1);
        plainTotal += Seconds(t1, t2);
        flushedTotal += Seconds(t2, t3);
        state.SetIterationTime(Seconds(t0, t1));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["macro_ms"] = 1000 * macroTotal / n;
    state.counters["plain_ms"] = 1000 * plainTotal / n;
    state.counters["plain_fsync_ms"] = 1000 * flushedTotal / n;
    state.counters["ratio_vs_plain"] = macroTotal / plainTotal;
    state.counters["ratio_vs_plain_fsync"] = macroTotal / flushedTotal;
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(6 + kRecords * sizeof(EVENTMSG)));
    std::filesystem::remove(macro);
    std::filesystem::remove(plain);
}

void ReadMacroMillion(benchmark::State& state) {
    KeepFreedMemory();
    const std::vector<EVENTMSG> events = MillionEvents();
    const std::string macro = BenchFile("million-read.mac");
    if (WriteMacroFile(macro.c_str(), events.data(), kRecords) != 0) {
        state.SkipWithError("the macro could not be written");
        return;
    }
    PlainRead(macro);  // all read from a warm cache from here on
    double macroTotal = 0;
    double listTotal = 0;
    double plainTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        OlvaneEventMsg* array = nullptr;
        std::int32_t count = 0;
        const auto result = ReadMacroFile(macro.c_str(), &array, &count);
        delete[] array;
        const auto t1 = Clock::now();
        std::vector<EVENTMSG> list;  // what a playback reads into
        const auto listResult = ReadEventsFromFile(macro.c_str(), list);
        const auto t2 = Clock::now();
        const std::size_t read = PlainRead(macro);
        const auto t3 = Clock::now();
        if (result != 0 || listResult != 0 || count != static_cast<std::int32_t>(kRecords) ||
            list.size() != kRecords || read != 6 + kRecords * sizeof(EVENTMSG)) {
            state.SkipWithError("a read failed");
            break;
        }
        macroTotal += Seconds(t0, t1);
        listTotal += Seconds(t1, t2);
        plainTotal += Seconds(t2, t3);
        state.SetIterationTime(Seconds(t0, t1));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["macro_ms"] = 1000 * macroTotal / n;
    state.counters["playback_read_ms"] = 1000 * listTotal / n;
    state.counters["plain_ms"] = 1000 * plainTotal / n;
    state.counters["ratio_vs_plain"] = macroTotal / plainTotal;
    state.counters["playback_ratio_vs_plain"] = listTotal / plainTotal;
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(6 + kRecords * sizeof(EVENTMSG)));
    std::filesystem::remove(macro);
}

BENCHMARK(WriteMacroMillion)
    ->Name("WriteMacro1M")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(ReadMacroMillion)
    ->Name("ReadMacro1M")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace olvane::bench
