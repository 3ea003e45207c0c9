#include "CancelWatch.h"

#include <iterator>

#include "xlib/ErrorTrap.h"
#include "xlib/LockMasks.h"

namespace olvane::x11 {
namespace {

// Control with any of these held as well still cancels: a macro may be holding
// Shift when the user reaches for Ctrl+Esc.
constexpr unsigned kOtherModifiers[] = {ShiftMask, Mod1Mask, Mod4Mask, Mod5Mask};

}  // namespace

CancelWatch::CancelWatch(ServerLink& link_) : link(link_) {}

CancelWatch::~CancelWatch() {
    Disarm();
}

bool CancelWatch::Arm() {
    if (watching) {
        return grabbed;
    }
    watching = true;
    variants.clear();
    for (unsigned others = 0; others < (1u << std::size(kOtherModifiers)); ++others) {
        unsigned modifiers = ControlMask;
        for (std::size_t bit = 0; bit < std::size(kOtherModifiers); ++bit) {
            if ((others >> bit) & 1u) {
                modifiers |= kOtherModifiers[bit];
            }
        }
        for (const unsigned variant : WithLockVariants(link.Get(), modifiers)) {
            variants.push_back(variant);
        }
    }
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
    return watching && keycode == link.Keys().EscapeKeycode() && (state & ControlMask) != 0;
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
        XGrabKey(link.Get(), static_cast<int>(escape), modifiers, link.Root(), False, GrabModeAsync,
                 GrabModeAsync);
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
