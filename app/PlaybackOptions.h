#pragma once

#include <cstdint>

namespace olvane {

// How a macro is played back. Passed by value to the library's PlaybackFrom,
// whose OlvanePlaybackOptions is laid out alike.
struct PlaybackOptions {
    bool atRecordedSpeed = true;
    bool addToRecordedTime = false;
    std::uint32_t intervalMs = 0;
    std::uint32_t repeatCount = 0;  // passes after the first
};

}  // namespace olvane
