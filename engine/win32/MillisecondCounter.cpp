#include "MillisecondCounter.h"

namespace olvane::win32 {
namespace {

constexpr LONGLONG kMsPerSecond = 1000;
constexpr LONGLONG kHundredNsPerSecond = 10'000'000;

LONGLONG SystemFrequency() {
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) != 0 ? frequency.QuadPart : 0;
}

}  // namespace

MillisecondCounter::MillisecondCounter() : MillisecondCounter(SystemFrequency()) {}

MillisecondCounter::MillisecondCounter(LONGLONG frequency)
    : frequency_(frequency >= kMsPerSecond ? frequency : 0) {}

LONGLONG MillisecondCounter::Now() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

// Whole seconds and the rest apart, so that no product overflows however long
// the system runs.
std::uint64_t MillisecondCounter::MsAt(LONGLONG counts) const {
    const LONGLONG seconds = counts / frequency_;
    const LONGLONG rest = counts % frequency_;
    return static_cast<std::uint64_t>(seconds * kMsPerSecond + rest * kMsPerSecond / frequency_);
}

LONGLONG MillisecondCounter::CountsAtMs(std::uint64_t ms) const {
    const auto seconds = static_cast<LONGLONG>(ms / kMsPerSecond);
    const auto rest = static_cast<LONGLONG>(ms % kMsPerSecond);
    return seconds * frequency_ + (rest * frequency_ + kMsPerSecond - 1) / kMsPerSecond;
}

LONGLONG MillisecondCounter::HundredNsBetween(LONGLONG from, LONGLONG to) const {
    const LONGLONG counts = to - from;
    if (counts <= 0) {
        return 0;
    }
    return counts / frequency_ * kHundredNsPerSecond +
           (counts % frequency_ * kHundredNsPerSecond + frequency_ - 1) / frequency_;
}

}  // namespace olvane::win32
