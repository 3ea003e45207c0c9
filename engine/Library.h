#pragma once
// Library-wide state: the module handle and the two session slots.

#include <cstdint>

#include "OlvaneLib.h"
#include "RecoveryFile.h"
#include "platform/HookTypes.h"

namespace olvane {

class CRecordingSession;
class CPlaybackSession;

struct LibraryState {
    ModuleHandle moduleHandle = nullptr;
    CRecordingSession* activeRecording = nullptr;
    CPlaybackSession* activePlayback = nullptr;
    // What became of the macro file of the recording that finished last.
    RecordingResult lastRecording;
    // How the last recording and the last playback that finished ended.
    std::int32_t lastRecordingEnd = OLVANE_END_COMPLETED;
    std::int32_t lastPlaybackEnd = OLVANE_END_COMPLETED;
};

LibraryState& Library();

}  // namespace olvane
