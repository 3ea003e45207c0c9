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
    escape = link.Keys().EscapeKeycode();
    variants.clear();
    if (escape == 0) {
        return false;
    }
    Display* display = link.Get();
    // One at a time, so that a combination another client holds (a desktop's
    // Ctrl+Alt+Esc, say) costs only that combination, not the whole watch.
    for (unsigned others = 0; others < (1u << std::size(kOtherModifiers)); ++others) {
        unsigned modifiers = ControlMask;
        for (std::size_t bit = 0; bit < std::size(kOtherModifiers); ++bit) {
            if ((others >> bit) & 1u) {
                modifiers |= kOtherModifiers[bit];
            }
        }
        for (const unsigned variant : WithLockVariants(display, modifiers)) {
            ErrorTrap trap;
            XGrabKey(display, static_cast<int>(escape), variant, link.Root(), False, GrabModeAsync,
                     GrabModeAsync);
            XSync(display, False);
            if (trap.ErrorCount(display) == 0) {
                variants.push_back(variant);
            }
        }
    }
    grabbed = !variants.empty();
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
    return watching && keycode == escape && (state & ControlMask) != 0;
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
    for (const unsigned modifiers : variants) {
        XGrabKey(link.Get(), static_cast<int>(escape), modifiers, link.Root(), False, GrabModeAsync,
                 GrabModeAsync);
    }
}

void CancelWatch::Ungrab() {
    for (const unsigned modifiers : variants) {
        XUngrabKey(link.Get(), static_cast<int>(escape), modifiers, link.Root());
    }
}

}  // namespace olvane::x11
