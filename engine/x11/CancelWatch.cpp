#include "CancelWatch.h"

#include "xlib/ErrorTrap.h"
#include "xlib/LockMasks.h"

namespace olvane::x11 {
namespace {

constexpr unsigned kUserModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask | Mod5Mask;

}  // namespace

CancelWatch::CancelWatch(ServerLink& link_) : link(link_) {}

CancelWatch::~CancelWatch() { Disarm(); }

bool CancelWatch::Arm() {
    if (watching) {
        return grabbed;
    }
    watching = true;
    numLock = NumLockMask(link.Get());
    variants = WithLockVariants(link.Get(), ControlMask);
    ErrorTrap trap;
    Grab();
    XSync(link.Get(), False);
    if (trap.ErrorCount(link.Get()) > 0) {
        Ungrab();
        XFlush(link.Get());
        grabbed = false;
    }
    return grabbed;
}

void CancelWatch::Disarm() {
    if (!watching) {
        return;
    }
    watching = false;
    if (grabbed && !link.Lost()) {
        ErrorTrap trap;
        Ungrab();
        XFlush(link.Get());
    }
    grabbed = false;
}

bool CancelWatch::IsCancel(unsigned keycode, unsigned state) const {
    return watching && keycode == link.Keys().EscapeKeycode() &&
           (state & kUserModifiers & ~numLock) == ControlMask;
}

void CancelWatch::Suspend() {
    if (grabbed) {
        Ungrab();
    }
}

void CancelWatch::Resume() {
    if (grabbed) {
        Grab();
    }
}

void CancelWatch::Grab() {
    const unsigned escape = link.Keys().EscapeKeycode();
    if (escape == 0) {
        grabbed = false;
        return;
    }
    for (const unsigned modifiers : variants) {
        XGrabKey(link.Get(), static_cast<int>(escape), modifiers, link.Root(), False,
                 GrabModeAsync, GrabModeAsync);
    }
    grabbed = true;
}

void CancelWatch::Ungrab() {
    const unsigned escape = link.Keys().EscapeKeycode();
    for (const unsigned modifiers : variants) {
        XUngrabKey(link.Get(), static_cast<int>(escape), modifiers, link.Root());
    }
}

}  // namespace olvane::x11
