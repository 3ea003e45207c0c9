#pragma once
// The figures of a played macro as an outside observer saw it: how many events
// arrived, how closely the gaps between them match the recorded gaps, and how
// long the whole took. Shared by the platforms' benchmarks so that they compare.

#include <cstdio>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::bench {

// The value below which `share` (0..1) of `values` lie; 0 for none.
double Percentile(std::vector<double> values, double share);

// The share (0..100 %) of the gaps between the events seen that are within 1 ms
// of the recorded gaps; -1 unless every event was seen, in order to pair them.
double GapsWithinOneMs(const std::vector<OlvaneEventMsg>& macro, const std::vector<double>& seenMs);

// `seenMs`: the instant each event was seen, in milliseconds on any clock.
// Prints to `out`, each line indented by three spaces.
void PrintGapFigures(std::FILE* out, const std::vector<OlvaneEventMsg>& macro,
                     const std::vector<double>& seenMs);

}  // namespace olvane::bench
