#pragma once

#include <cstdint>

namespace olvane {

// The library's last progress report, in the order it reports the values.
struct PlaybackProgress {
    std::int32_t iteration = 0;      // 0-based pass
    std::int32_t repeatCount = 0;    // passes after the first
    std::int32_t messageNumber = 0;  // 1-based number of the event just played
    std::int32_t messageCount = 0;   // events in the macro
};

}  // namespace olvane
