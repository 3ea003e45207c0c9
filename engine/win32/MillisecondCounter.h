#pragma once

#include <windows.h>

#include <cstdint>

namespace olvane::win32 {

// The performance counter in whole milliseconds, and where on the counter each
// millisecond begins, so that a wait can end on a millisecond boundary instead
// of wherever within a millisecond it was started.
class MillisecondCounter {
public:
    // The system's counter. Its frequency is documented never to be missing
    // since Windows XP; were it, or were it coarser than a millisecond, the
    // counter is not Available.
    MillisecondCounter();
    // A counter of this many counts per second (for the tests).
    explicit MillisecondCounter(LONGLONG frequency);

    bool Available() const { return frequency_ > 0; }
    // The counter now; only when Available.
    static LONGLONG Now();
    std::uint64_t MsAt(LONGLONG counts) const;
    // The first count at which MsAt reads `ms`.
    LONGLONG CountsAtMs(std::uint64_t ms) const;
    // In 100 ns units (a waitable timer's), rounded up; 0 once `to` has passed.
    LONGLONG HundredNsBetween(LONGLONG from, LONGLONG to) const;

private:
    LONGLONG frequency_ = 0;  // counts per second, at least 1000; 0 without
};

}  // namespace olvane::win32
