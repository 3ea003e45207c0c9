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

CancelWatch::CancelWatch(ServerLink& link) : link_(link) {}

CancelWatch::~CancelWatch() {
    Disarm();
}

bool CancelWatch::Arm() {
    if (watching_) {
        return grabbed_;
    }
    watching_ = true;
    escape_ = link_.Keys().EscapeKeycode();
    variants_.clear();
    if (escape_ == 0) {
        return false;
    }
    Display* display = link_.Get();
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
            XGrabKey(display, static_cast<int>(escape_), variant, link_.Root(), False,
                     GrabModeAsync, GrabModeAsync);
            XSync(display, False);
            if (trap.ErrorCount(display) == 0) {
                variants_.push_back(variant);
            }
        }
    }
    grabbed_ = !variants_.empty();
    return grabbed_;
}

void CancelWatch::Disarm() {
    if (!watching_) {
        return;
    }
    watching_ = false;
    if (grabbed_ && !link_.Lost()) {
        ErrorTrap trap;
        Ungrab();
        XFlush(link_.Get());
    }
    grabbed_ = false;
}

bool CancelWatch::IsCancel(unsigned keycode, unsigned state) const {
    return watching_ && keycode == escape_ && (state & ControlMask) != 0;
}

void CancelWatch::Suspend() {
    if (grabbed_) {
        Ungrab();
    }
}

void CancelWatch::Resume() {
    if (grabbed_) {
        Grab();
    }
}

void CancelWatch::Grab() {
    for (const unsigned modifiers : variants_) {
        XGrabKey(link_.Get(), static_cast<int>(escape_), modifiers, link_.Root(), False,
                 GrabModeAsync, GrabModeAsync);
    }
}

void CancelWatch::Ungrab() {
    for (const unsigned modifiers : variants_) {
        XUngrabKey(link_.Get(), static_cast<int>(escape_), modifiers, link_.Root());
    }
}

}  // namespace olvane::x11
