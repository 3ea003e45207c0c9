#pragma once
// The macro that the playback timing benchmarks play on every platform, so
// that their figures compare: motion across the screen with a Shift press or
// release every tenth event, at random gaps.

#include <vector>

#include "OlvaneLib.h"

namespace olvane::bench {

// `count` events, gaps drawn from 0..maxGapMs with the given seed; the first
// event at time 100 and Shift released at the end.
std::vector<OlvaneEventMsg> MakeMacro(int count, int maxGapMs, unsigned seed);

// The macro of the recorded-speed timing figures: 2,000 events, gaps 0-50 ms.
std::vector<OlvaneEventMsg> TimingMacro();

}  // namespace olvane::bench
