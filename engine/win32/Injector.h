#pragma once

#include <memory>

#include "HookTypes.h"
#include "LeftoverRecord.h"
#include "PressedInputs.h"

namespace olvane::win32 {

// Plays macro events as synthetic input (SendInput), tagged as this library's,
// and lets go of whatever they left held down. While a playback runs, what it
// holds is also noted in a record of the process's own (LeftoverRecord): a
// process that is ended from outside leaves it for the next start.
class Injector {
public:
    // A playback begins: opens its record.
    void Begin();
    // Plays one event; events that are no keyboard or mouse input are skipped.
    void Play(const olvane::EVENTMSG& event);
    // Counts an event that the system played in our place as pressed or released.
    void Note(const olvane::EVENTMSG& event);
    // Releases every key and button that played events hold down, and
    // removes the record.
    void ReleaseAll();

private:
    // Presses are noted before they are played, releases after.
    void Remember(const INPUT& input, bool presses);

    PressedInputs pressed_;
    std::unique_ptr<LeftoverRecord> record_;
};

}  // namespace olvane::win32
