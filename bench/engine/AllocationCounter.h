#pragma once
// Counts the bytes that operator new hands out in this program, and the most
// that were live at once, so that a benchmark can state what a step cost.

#include <cstddef>

namespace olvane::bench {

std::size_t LiveBytes();
// The most bytes live at once since the last ResetPeak.
std::size_t PeakBytes();
void ResetPeak();

}  // namespace olvane::bench
