#pragma once

#include "HookTypes.h"
#include "PressedInputs.h"

namespace olvane::win32 {

// Plays macro events as synthetic input (SendInput), tagged as this library's,
// and lets go of whatever they left held down.
class Injector {
public:
    // Plays one event; events that are no keyboard or mouse input are skipped.
    void Play(const olvane::EVENTMSG& event);
    // Counts an event that the system played in our place as pressed or released.
    void Note(const olvane::EVENTMSG& event);
    // Releases every key and button that played events hold down.
    void ReleaseAll();

private:
    PressedInputs pressed_;
};

}  // namespace olvane::win32
