// The C interface for callers that pace a playback, choose how a recording takes
// the mouse and which key ends it, or watch a recording grow. No exception leaves
// it: a failure becomes a result.

#include <cstddef>
#include <limits>

#include "CPlaybackSession.h"
#include "CRecordingSession.h"
#include "Library.h"
#include "OlvaneLib.h"
#include "platform/ErrorCodes.h"

using namespace olvane;

// The catch-up flag came in the padding after endless: callers built before it
// pass a struct of the same size with the other fields where they were.
static_assert(alignof(double) != 8 || sizeof(OlvanePlaybackPace) == 16,
              "OlvanePlaybackPace keeps its size");
static_assert(sizeof(OlvaneRecordOptions) == 12, "OlvaneRecordOptions: three 32-bit fields");
static_assert(offsetof(OlvanePlaybackPace, speed) == 0 &&
                  offsetof(OlvanePlaybackPace, endless) == 8 &&
                  offsetof(OlvanePlaybackPace, catchUp) == 12,
              "OlvanePlaybackPace keeps its fields' offsets");

extern "C" {

OLVANE_API int32_t PlaybackFromPaced(const char* fileName, OlvanePlaybackOptions options,
                                     const OlvanePlaybackPace* pace,
                                     OlvaneFinishedCallback onFinished,
                                     OlvaneProgressCallback onProgress) {
    try {
        return CPlaybackSession::Start(fileName, options, onFinished, onProgress, pace);
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t RecordToUntilKey(const char* fileName, int32_t ignoreMouse, int32_t stopKey,
                                    OlvaneFinishedCallback onFinished) {
    // 0 and 255 name no key; anything wider would index past the key table.
    if (stopKey < 1 || stopKey > 254) {
        return kErrorInvalidParameter;
    }
    try {
        return CRecordingSession::Start(fileName, MouseOfIgnoreFlag(ignoreMouse), onFinished,
                                        stopKey);
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t RecordToWithOptions(const char* fileName, const OlvaneRecordOptions* options,
                                       OlvaneFinishedCallback onFinished) {
    if (options == nullptr) {
        return RecordTo(fileName, 0, onFinished);
    }
    // What the first version of the struct holds; a later caller's larger
    // struct has these fields where they were.
    constexpr std::uint32_t kFirstSize = offsetof(OlvaneRecordOptions, stopKey) + sizeof(int32_t);
    if (options->size < kFirstSize) {
        return kErrorInvalidParameter;
    }
    MouseRecording mouse = MouseRecording::AsPositions;
    switch (options->mouse) {
        case OLVANE_MOUSE_ABSOLUTE:
        case OLVANE_MOUSE_RELATIVE:
        case OLVANE_MOUSE_NONE:
            mouse = static_cast<MouseRecording>(options->mouse);
            break;
        default:
            return kErrorInvalidParameter;
    }
    if (options->stopKey < 0 || options->stopKey > 254) {
        return kErrorInvalidParameter;
    }
    try {
        return CRecordingSession::Start(fileName, mouse, onFinished,
                                        options->stopKey == 0 ? kVkPause : options->stopKey);
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t GetRecordedEventCount(void) {
    const CRecordingSession* recording = Library().activeRecording;
    if (recording == nullptr) {
        return -1;
    }
    const std::size_t count = recording->Events().size();
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(count < kMax ? count : kMax);
}

OLVANE_API int32_t GetLastSessionEnd(int32_t kind) {
    switch (kind) {
        case OLVANE_SESSION_RECORDING:
            return Library().lastRecordingEnd;
        case OLVANE_SESSION_PLAYBACK:
            return Library().lastPlaybackEnd;
        default:
            return -1;
    }
}

}  // extern "C"
