#pragma once

#include <cstdint>
#include <string>

#include "EndingKeys.h"
#include "OlvaneLib.h"
#include "PlaybackOptions.h"

namespace olvane {

// The library's session entry points as the main window uses them. The real one
// (OlvaneSessionLibrary) forwards to OlvaneLib's exports; tests use fakes that
// call the callbacks themselves.
class SessionLibrary {
public:
    virtual ~SessionLibrary() = default;

    // 0 when the recording runs; otherwise a system error code or one of the
    // library's own. mouse: OLVANE_MOUSE_ABSOLUTE, _RELATIVE or _NONE. onFinished
    // is called once, later, from inside the library, when the recording has ended.
    virtual std::int32_t RecordTo(const std::string& fileName, std::int32_t mouse,
                                  OlvaneFinishedCallback onFinished) = 0;

    // 0 when the playback runs; OLVANE_NOT_A_MACRO_FILE, or
    // OLVANE_NOT_A_REGULAR_FILE for a pipe or a device (the library says only
    // that it holds no macro; the file is asked what it is); otherwise a system
    // error code. onProgress is called after every event played.
    virtual std::int32_t PlaybackFrom(const std::string& fileName, const PlaybackOptions& options,
                                      OlvaneFinishedCallback onFinished,
                                      OlvaneProgressCallback onProgress) = 0;

    // The number of events in a macro file; -1 when it is no macro file.
    virtual std::int32_t MacroEventCount(const std::string& fileName) = 0;

    // After a recording has finished: OLVANE_RECORDING_WRITTEN when its file was
    // written; OLVANE_RECORDING_RECOVERED when it could not be and the events were
    // kept in recoveryPath; OLVANE_RECORDING_LOST when they could not be kept.
    // recoveryPath is empty unless the events were kept.
    virtual std::int32_t GetLastRecordingOutcome(std::string& recoveryPath) = 0;

    // Lets go of what a playback of a process that was killed left held down
    // (OlvaneReleaseLeftovers), before the program starts anything.
    virtual void ReleaseLeftovers() = 0;

    // Ends the running sessions as a cancel would (a recording writes its file);
    // each calls its finished callback before this returns. Nothing when none
    // runs. keys: those of the gesture that made the program end them, still
    // held, which the recording leaves out (EndSessionsWithKeys).
    virtual void EndSessions(const EndingKeys& keys) = 0;
};

}  // namespace olvane
