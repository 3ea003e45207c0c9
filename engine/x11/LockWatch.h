#pragma once
// Whether the screen has been locked while a session runs, so that it ends
// before a playback types into a locker's password prompt or a recording
// keeps the password. Locked means: the server's screen saver has come on
// (MIT-SCREEN-SAVER), or another client holds the keyboard while a window
// that covers the whole screen and that no window manager manages is up, as
// a screen locker's is. A keyboard grab alone is no lock: a menu that a macro
// opens takes the keyboard too, and so do a window manager's shortcut that it
// presses and our own Ctrl+Esc. Only events tell it of a change; nothing is
// asked of the server for each played event.

#include <X11/Xlib.h>

#include <vector>

#include "ServerLink.h"

namespace olvane::x11 {

class LockWatch {
public:
    explicit LockWatch(ServerLink& link);
    ~LockWatch();
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;

    // Starts watching; LockFound() then tells whether the screen is locked already.
    void Arm();
    void Disarm();
    // Looks at an event read from the link's connection: true when it was one
    // of those the watch asked for (nobody else needs it then).
    bool Take(const XEvent& event);
    // True once for each lock, the first time it is asked after it was found.
    bool LockFound();
    // Whether a lock has been found and not yet asked for.
    bool LockPending() const { return armed_ && locked_ && !reported_; }

private:
    // A child of the root window was mapped or moved: is it a locker's?
    void Consider(Window window);
    bool CoversTheScreen(int x, int y, int width, int height, int border) const;
    // Whether a client other than this connection holds the keyboard now.
    bool KeyboardHeldElsewhere();
    void LookForCoveringWindows();
    // No longer a locker's; `gone`: destroyed, so nothing is asked of it.
    void Forget(Window window, bool gone = false);
    bool IsCovering(Window window) const;

    ServerLink& link_;
    bool armed_ = false;
    bool locked_ = false;
    bool reported_ = false;
    int saverEventBase_ = -1;  // -1: the server has no MIT-SCREEN-SAVER
    // Mapped override-redirect windows over the whole screen that came up
    // while the watch ran (or held the keyboard when it began), watched for
    // the grabs on them.
    std::vector<Window> covering_;
    // The request that probed the keyboard: the focus events it caused are ours.
    unsigned long probeSerial_ = 0;
};

}  // namespace olvane::x11
