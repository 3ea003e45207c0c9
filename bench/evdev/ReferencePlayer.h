#pragma once
// The yardstick for playback through uinput: a player of a few lines that
// writes each event of a macro at its absolute deadline on the monotonic
// clock (clock_nanosleep with TIMER_ABSTIME) and does nothing else. What
// the kernel stamps on its events is the best any player on this machine can
// do; the library's player is compared with it.

#include <cstdint>
#include <vector>

#include "OlvaneLib.h"
#include "PersonDevice.h"

namespace olvane::evdev::bench {

// Plays each record of `macro` as one key event (KEY_A, pressed and released
// in turn) at startNs + its time from the first record. Returns each event's
// deadline in nanoseconds on CLOCK_MONOTONIC.
std::vector<std::int64_t> PlayAtDeadlines(test::PersonDevice& device,
                                          const std::vector<OlvaneEventMsg>& macro,
                                          std::int64_t startNs);

std::int64_t MonotonicNowNs();

}  // namespace olvane::evdev::bench
