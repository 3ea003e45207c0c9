#pragma once
// Macros made in the test, as the X11 layer records them: keys of a US
// keyboard (lower-case letters, space, Return) pressed and released at set times.

#include <cstdint>
#include <string>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::cli::test {

// Each character pressed gapMs after the previous release and released
// holdMs later; the first press at gapMs.
std::vector<OlvaneEventMsg> TypingMacro(const std::string& text, std::uint32_t gapMs,
                                        std::uint32_t holdMs = 20);
// Writes it where the test can play it; false when it could not.
bool WriteMacro(const std::string& path, const std::vector<OlvaneEventMsg>& macro);

}  // namespace olvane::cli::test
