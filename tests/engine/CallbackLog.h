#pragma once
// What the library called back, with the state of the fake system at each call.
// The callbacks carry no context, so they write into one process-wide log.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::test {

struct ProgressReport {
    std::int32_t iteration;
    std::int32_t repeatCount;
    std::int32_t messageNumber;
    std::int32_t messageCount;
    std::uint32_t tick;               // the fake's tick when it was reported
    std::size_t keyboardStateWrites;  // key-state writes made before it

    bool operator==(const ProgressReport& other) const {
        return iteration == other.iteration && repeatCount == other.repeatCount &&
               messageNumber == other.messageNumber && messageCount == other.messageCount;
    }
};

struct CallbackLog {
    int finished = 0;
    std::size_t keyboardStateWritesAtFinish = 0;
    bool recordingInSlotAtFinish = false;
    bool playbackInSlotAtFinish = false;
    std::vector<ProgressReport> progress;
    // Run inside the callbacks, after the call has been logged.
    std::function<void()> whenFinished;
    std::function<void(const ProgressReport&)> whenProgress;
};

CallbackLog& Callbacks();
void ResetCallbacks();

void OnFinished();
void OLVANE_CALLBACK OnProgress(std::int32_t iteration, std::int32_t repeatCount,
                                std::int32_t messageNumber, std::int32_t messageCount);

}  // namespace olvane::test
