#pragma once
// Library-wide state: the module handle and the two session slots.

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
};

LibraryState& Library();

}  // namespace olvane
