// The library's C interface. No exception leaves it: a failure becomes a result.

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CPlaybackSession.h"
#include "CRecordingSession.h"
#include "Library.h"
#include "MacroFile.h"
#include "OlvaneLib.h"

using namespace olvane;

extern "C" {

OLVANE_API int32_t RecordTo(const char* fileName, int32_t ignoreMouse,
                            OlvaneFinishedCallback onFinished) {
    try {
        return CRecordingSession::Start(fileName, MouseOfIgnoreFlag(ignoreMouse), onFinished);
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t PlaybackFrom(const char* fileName, OlvanePlaybackOptions options,
                                OlvaneFinishedCallback onFinished,
                                OlvaneProgressCallback onProgress) {
    try {
        return CPlaybackSession::Start(fileName, options, onFinished, onProgress);
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t ReadMacroFile(const char* fileName, OlvaneEventMsg** eventsOut,
                                 int32_t* countOut) {
    try {
        std::vector<EVENTMSG> events;
        const std::int32_t result = ReadEventsFromFile(fileName, events);
        if (result != 0) {
            return result;
        }
        if (events.size() > static_cast<std::size_t>(INT32_MAX)) {
            return kErrorNotEnoughMemory;
        }
        // A new[] array, so that callers that release it with delete[] still may.
        std::unique_ptr<EVENTMSG[]> array(new (std::nothrow) EVENTMSG[events.size()]);
        if (!array) {
            return kErrorNotEnoughMemory;
        }
        std::copy(events.begin(), events.end(), array.get());
        if (eventsOut != nullptr) {
            *eventsOut = array.release();
        }
        if (countOut != nullptr) {
            *countOut = static_cast<int32_t>(events.size());
        }
        return 0;
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t WriteMacroFile(const char* fileName, const OlvaneEventMsg* events,
                                  uint32_t count) {
    try {
        return static_cast<int32_t>(WriteEventsToFile(fileName, events, count));
    } catch (...) {
        return kErrorNotEnoughMemory;
    }
}

OLVANE_API int32_t GetLastRecordingOutcome(char* recoveryPath, uint32_t size) {
    const RecordingResult& last = Library().lastRecording;
    if (recoveryPath != nullptr && size > 0) {
        const std::size_t length = std::min<std::size_t>(last.recoveryPath.size(), size - 1);
        std::memcpy(recoveryPath, last.recoveryPath.data(), length);
        recoveryPath[length] = '\0';
    }
    return static_cast<int32_t>(last.outcome);
}

OLVANE_API void EndSessions(void) {
    EndSessionsWithKeys(nullptr, 0);
}

OLVANE_API void EndSessionsWithKeys(const int32_t* keys, int32_t count) {
    try {
        LibraryState& library = Library();
        if (library.activeRecording != nullptr) {
            // What the user typed before the end belongs to the recording; the
            // delivery may end it by itself.
            SystemPlatform().hooks.DeliverPendingInput();
        }
        if (library.activeRecording != nullptr) {
            library.activeRecording->EndedByKeys(keys, count);
            library.activeRecording->StopAs(SessionEnd::Ended);
        }
        if (library.activePlayback != nullptr) {
            library.activePlayback->StopAs(SessionEnd::Ended);
        }
    } catch (...) {
        // A callback that throws must not take the closing program down with it.
    }
}

OLVANE_API void FreeMacroEvents(OlvaneEventMsg* events) {
    // ReadMacroFile's arrays come from new[]; only this module's run-time may
    // free them, which a C caller (or one built with another run-time) cannot.
    delete[] events;
}

}  // extern "C"
