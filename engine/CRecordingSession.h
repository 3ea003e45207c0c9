#pragma once

#include <bitset>
#include <vector>

#include "RecoveryFile.h"
#include "Session.h"

namespace olvane {

// What a recording makes of the mouse (OLVANE_MOUSE_*).
enum class MouseRecording : std::int32_t {
    AsPositions = OLVANE_MOUSE_ABSOLUTE,  // as the platform reports it: moves to positions
    AsMotion = OLVANE_MOUSE_RELATIVE,     // relative motion only; buttons where the pointer is
    Ignored = OLVANE_MOUSE_NONE,          // nothing of the mouse
};

// The mouse value of a RecordTo caller: only the low 8 bits of ignoreMouse count.
constexpr MouseRecording MouseOfIgnoreFlag(std::int32_t ignoreMouse) {
    return (ignoreMouse & 0xFF) != 0 ? MouseRecording::Ignored : MouseRecording::AsPositions;
}

// Captures every event the system passes to the journal-record hook until the
// Pause key is held down or journaling is cancelled, then writes the macro file
// without the presses of the keys of the gesture that ended it: the stop key,
// Control and Escape of a cancel, or what EndedByKeys names.
class CRecordingSession final : public Session {
public:
    // RecordTo: starts a recording in activeRecording. 0 when it runs, otherwise
    // the error of the failed start (no file touched, no callback called). It
    // ends when stopKey (a virtual-key code) is held.
    static std::int32_t Start(const char* fileName, MouseRecording mouse,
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
    CRecordingSession(const char* fileName, MouseRecording mouse, FinishedCallback onFinished,
                      int stopKey);

    // Whether the event is kept, and as what.
    bool Keeps(const EVENTMSG& event) const;
    EVENTMSG AsKept(const EVENTMSG& event) const;

    bool recording_ = false;
    // Ended by running out of memory rather than by the user: every key kept.
    bool cutShort_ = false;
    FinishedCallback onFinished_;
    MouseRecording mouse_;
    std::vector<EVENTMSG> events_;
    int stopKey_;
    std::bitset<256> endedByKeys_;
};

}  // namespace olvane
