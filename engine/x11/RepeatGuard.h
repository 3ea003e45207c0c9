#pragma once
// Keeps the server from repeating the keys that playback holds. A macro carries
// the repeats it was recorded with; the server's own auto-repeat on top of them
// would type characters that were never recorded. So a key's auto-repeat is off
// from just before playback presses it until just after playback lets it go,
// and is otherwise left as the user has it: other keys, the user's own, go on
// repeating during a playback.
//
// The per-key settings are changed through the keyboard extension's controls,
// which the server reports as a change of controls only. The core request for
// the same setting also reports three changes of the keyboard map, on which
// every toolkit on the desktop rebuilds its key tables: per played key, that
// was most of what a playback cost the machine.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <bitset>
#include <memory>

#include "LeftoverRecord.h"

namespace olvane::x11 {

class RepeatGuard {
public:
    // Learns which keys the user has repeating; forgets what an earlier
    // playback held. Every key turned off is noted in `record` (if any) while
    // it is off, so that a killed process's keys can be turned on again.
    void Begin(Display* display, LeftoverRecord* record);
    // Before playback presses `keycode`: its repeat off, if it repeats.
    void BeforePress(Display* display, unsigned keycode);
    // After playback has let `keycode` go: its repeat as the user had it.
    void AfterRelease(Display* display, unsigned keycode);
    // Every key back as the user had it. Without flushing.
    void RestoreAll(Display* display);
    // Keeps no account of keys turned off any more (their server is gone).
    void Forget() {
        turnedOff_.reset();
        record_ = nullptr;
    }
    bool Holding() const { return turnedOff_.any(); }

    // Turns back on the repeat of those of `keys` that do not repeat now (a
    // killed playback's, which nothing else would undo), in one request where
    // the keyboard extension is there. How many it turned on.
    static unsigned TurnBackOn(Display* display, const std::bitset<256>& keys);

private:
    struct KeyboardFree {
        void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
    };

    void SetRepeat(Display* display, unsigned keycode, bool on);

    std::bitset<256> userRepeats_;
    std::bitset<256> turnedOff_;
    // The per-key repeat controls as last read or set; none without the
    // extension, where the core request does the same.
    std::unique_ptr<XkbDescRec, KeyboardFree> controls_;
    LeftoverRecord* record_ = nullptr;
};

}  // namespace olvane::x11
