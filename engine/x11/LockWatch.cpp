#include "LockWatch.h"

#include <X11/extensions/scrnsaver.h>

#include <algorithm>

#include "xlib/ErrorTrap.h"

namespace olvane::x11 {
namespace {

// Between PointerRoot (1) and a real window: what XGetInputFocus may answer.
constexpr Window kLastSpecialFocus = PointerRoot;

}  // namespace

LockWatch::LockWatch(ServerLink& link) : link_(link) {}

LockWatch::~LockWatch() {
    Disarm();
}

void LockWatch::Arm() {
    if (armed_) {
        return;
    }
    armed_ = true;
    locked_ = false;
    reported_ = false;
    covering_.clear();
    Display* display = link_.Get();
    const Window root = link_.Root();
    // Which windows come up over the others, and the grabs that reach the root.
    XSelectInput(display, root, SubstructureNotifyMask | FocusChangeMask);
    int eventBase = 0;
    int errorBase = 0;
    if (XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        saverEventBase_ = eventBase;
        XScreenSaverSelectInput(display, root, ScreenSaverNotifyMask);
        XScreenSaverInfo info{};
        if (XScreenSaverQueryInfo(display, root, &info) != 0 && info.state == ScreenSaverOn) {
            locked_ = true;
        }
    }
    // Already locked when the session begins: the locker's window is up and
    // holds the keyboard.
    if (!locked_ && KeyboardHeldElsewhere()) {
        LookForCoveringWindows();
        locked_ = !covering_.empty();
    }
}

void LockWatch::Disarm() {
    if (!armed_) {
        return;
    }
    armed_ = false;
    if (!link_.Lost()) {
        ErrorTrap trap;  // a window watched may have gone
        Display* display = link_.Get();
        XSelectInput(display, link_.Root(), NoEventMask);
        if (saverEventBase_ >= 0) {
            XScreenSaverSelectInput(display, link_.Root(), 0);
        }
        for (const Window window : covering_) {
            XSelectInput(display, window, NoEventMask);
        }
        XFlush(display);
    }
    covering_.clear();
}

bool LockWatch::LockFound() {
    if (!LockPending()) {
        return false;
    }
    reported_ = true;
    return true;
}

bool LockWatch::Take(const XEvent& event) {
    if (!armed_) {
        return false;
    }
    if (saverEventBase_ >= 0 && event.type == saverEventBase_ + ScreenSaverNotify) {
        const auto& saver = reinterpret_cast<const XScreenSaverNotifyEvent&>(event);
        if (saver.state == ScreenSaverOn) {
            locked_ = true;
        }
        return true;
    }
    const Window root = link_.Root();
    switch (event.type) {
        case FocusIn:
        case FocusOut:
            if (event.xfocus.window != root && !IsCovering(event.xfocus.window)) {
                return false;
            }
            // A grab taken while a locker's window is up: on that window, or
            // on the root window. Our own probe's grab does not count.
            if (event.xfocus.mode == NotifyGrab && !covering_.empty() &&
                event.xfocus.serial != probeSerial_) {
                locked_ = true;
            }
            return true;
        case MapNotify:
            if (event.xmap.event != root) {
                return false;
            }
            if (event.xmap.override_redirect) {
                Consider(event.xmap.window);
            }
            return true;
        case ConfigureNotify: {
            const XConfigureEvent& moved = event.xconfigure;
            if (moved.event != root) {
                return false;
            }
            if (moved.override_redirect) {
                const bool covers = CoversTheScreen(moved.x, moved.y, moved.width, moved.height,
                                                    moved.border_width);
                if (!covers) {
                    Forget(moved.window);
                } else if (!IsCovering(moved.window)) {
                    Consider(moved.window);
                }
            }
            return true;
        }
        case UnmapNotify:
            if (event.xunmap.event != root) {
                return false;
            }
            Forget(event.xunmap.window);
            return true;
        case DestroyNotify:
            if (event.xdestroywindow.event != root) {
                return false;
            }
            Forget(event.xdestroywindow.window, true);
            return true;
        case CreateNotify:
        case ReparentNotify:
        case GravityNotify:
        case CirculateNotify:
            // The rest of what the root's children do: nothing to a lock.
            return event.xany.window == root;
        default:
            return false;
    }
}

void LockWatch::Consider(Window window) {
    Display* display = link_.Get();
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return;  // gone already
    }
    if (attributes.map_state != IsViewable || !attributes.override_redirect ||
        !CoversTheScreen(attributes.x, attributes.y, attributes.width, attributes.height,
                         attributes.border_width)) {
        Forget(window);
        return;
    }
    if (!IsCovering(window)) {
        covering_.push_back(window);
        // Its grab comes as a focus event with mode NotifyGrab on it.
        XSelectInput(display, window, FocusChangeMask);
    }
    // Or the keyboard was taken before the window came up.
    if (KeyboardHeldElsewhere()) {
        locked_ = true;
    }
}

bool LockWatch::CoversTheScreen(int x, int y, int width, int height, int border) const {
    Display* display = link_.Get();
    const int screen = DefaultScreen(display);
    return x <= 0 && y <= 0 && x + width + 2 * border >= DisplayWidth(display, screen) &&
           y + height + 2 * border >= DisplayHeight(display, screen);
}

bool LockWatch::KeyboardHeldElsewhere() {
    Display* display = link_.Get();
    // A grab on the window that has the focus moves the focus nowhere, so the
    // probe sends no focus events to anyone (with PointerRoot the root's are
    // ours, told apart by their serial number).
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window probed = focus > kLastSpecialFocus ? focus : link_.Root();
    probeSerial_ = NextRequest(display);
    const int status =
        XGrabKeyboard(display, probed, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) {
        XUngrabKeyboard(display, CurrentTime);
        XFlush(display);
    }
    return status == AlreadyGrabbed || status == GrabFrozen;
}

void LockWatch::LookForCoveringWindows() {
    Display* display = link_.Get();
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, link_.Root(), &rootReturn, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.override_redirect &&
            CoversTheScreen(attributes.x, attributes.y, attributes.width, attributes.height,
                            attributes.border_width)) {
            covering_.push_back(children[i]);
            XSelectInput(display, children[i], FocusChangeMask);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
}

void LockWatch::Forget(Window window, bool gone) {
    const auto found = std::find(covering_.begin(), covering_.end(), window);
    if (found == covering_.end()) {
        return;
    }
    covering_.erase(found);
    if (!gone) {
        XSelectInput(link_.Get(), window, NoEventMask);
    }
}

bool LockWatch::IsCovering(Window window) const {
    return std::find(covering_.begin(), covering_.end(), window) != covering_.end();
}

}  // namespace olvane::x11
