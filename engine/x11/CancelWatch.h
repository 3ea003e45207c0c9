#pragma once
// The system's cancel on X11, where nothing cancels journaling on its own: while
// a session runs, Ctrl+Esc (with any other modifiers and locks) is grabbed
// on the root window and stands for the Ctrl+Esc that cancels journaling on
// Windows. The grab is lifted for the instant in which playback itself plays an
// Escape press, so that a macro's own Ctrl+Esc reaches the focused window and
// does not cancel.

#include <X11/Xlib.h>

#include <vector>

#include "ServerLink.h"

namespace olvane::x11 {

class CancelWatch {
public:
    explicit CancelWatch(ServerLink& link);
    ~CancelWatch();
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

    // Starts watching. False when another client holds every Ctrl+Esc
    // combination: the cancel then comes only from a recording's own input and
    // from a lost connection.
    bool Arm();
    void Disarm();

    // Whether a key press with these modifiers is the cancel.
    bool IsCancel(unsigned keycode, unsigned state) const;

    void Suspend();
    void Resume();

private:
    void Grab();
    void Ungrab();

    ServerLink& link_;
    bool watching_ = false;
    bool grabbed_ = false;
    unsigned escape_ = 0;
    std::vector<unsigned> variants_;  // the combinations held: Control, others, locks
};

}  // namespace olvane::x11
