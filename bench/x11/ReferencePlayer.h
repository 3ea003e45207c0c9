#pragma once
// The yardstick of the timing figures: the least a player can do on this
// machine. A loop in the benchmark's own process that sleeps until each
// event's due millisecond on the monotonic clock (the clock the server stamps
// its events with), injects it with XTEST and flushes, with no library, no
// event loop and no hook protocol between. It plays the pointer moves and the
// plain key presses of the timing macros.

#include <vector>

#include "OlvaneLib.h"

namespace olvane::bench {

enum class TimingRule {
    // Every gap counted from the moment the event before was played.
    FromTaken,
    // As olvane-cli play by default: a lateness of up to 10 ms is made up in the
    // next gap, which then counts from the due millisecond.
    CatchUp,
};

// Plays the macro at its recorded speed on a connection of its own; false when
// there is no X display.
bool PlayAsReference(const std::vector<OlvaneEventMsg>& macro, TimingRule rule);

}  // namespace olvane::bench
