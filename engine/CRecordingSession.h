#pragma once

#include <bitset>
#include <vector>

#include "RecoveryFile.h"
#include "Session.h"

namespace olvane {

// Captures every event the system passes to the journal-record hook until the
// Pause key is held down or journaling is cancelled, then writes the macro file
// without the presses of the keys of the gesture that ended it: the stop key,
// Control and Escape of a cancel, or what EndedByKeys names.
class CRecordingSession final : public Session {
public:
    // RecordTo: starts a recording in activeRecording. 0 when it runs, otherwise
    // the error of the failed start (no file touched, no callback called). It
    // ends when stopKey (a virtual-key code) is held.
    static std::int32_t Start(const char* fileName, std::int32_t ignoreMouse,
                              FinishedCallback onFinished, int stopKey = kVkPause);

    static HookResult RecordHookProc(int code, std::uintptr_t wParam, std::intptr_t lParam);

    // Rebases the event's time on startTick, in the caller's record too, and keeps a copy.
    void AppendEvent(EVENTMSG& event);
    // The keys (virtual-key codes, `count` of them) of the gesture for which
    // the caller is about to end the recording; codes outside 1 to 254 are
    // ignored.
    void EndedByKeys(const std::int32_t* keys, std::int32_t count);
    void Finish() override;

    const std::vector<EVENTMSG>& Events() const { return events_; }

private:
    CRecordingSession(const char* fileName, bool ignoreMouse, FinishedCallback onFinished,
                      int stopKey);

    bool recording_ = false;
    // Ended by running out of memory rather than by the user: every key kept.
    bool cutShort_ = false;
    FinishedCallback onFinished_;
    bool ignoreMouse_;
    std::vector<EVENTMSG> events_;
    int stopKey_;
    std::bitset<256> endedByKeys_;
};

}  // namespace olvane
