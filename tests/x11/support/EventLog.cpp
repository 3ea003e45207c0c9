#include "EventLog.h"

#include <poll.h>

#include <stdexcept>

namespace olvane::x11::test {

std::string LoggedEvent::Describe() const {
    switch (type) {
        case KeyPress:
            return "key+" + std::to_string(detail);
        case KeyRelease:
            return "key-" + std::to_string(detail);
        case ButtonPress:
            return "button+" + std::to_string(detail) + "@" + std::to_string(x) + "," +
                   std::to_string(y);
        case ButtonRelease:
            return "button-" + std::to_string(detail) + "@" + std::to_string(x) + "," +
                   std::to_string(y);
        case MotionNotify:
            return "move@" + std::to_string(x) + "," + std::to_string(y);
        default:
            return "other";
    }
}

EventLog::EventLog() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display for the event log");
    }
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask;
    window_ =
        XCreateWindow(display_, DefaultRootWindow(display_), 0, 0,
                      static_cast<unsigned>(DisplayWidth(display_, screen)),
                      static_cast<unsigned>(DisplayHeight(display_, screen)), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display_, window_);
    // Wait until it is on screen, then give it the keyboard.
    for (bool shown = false; !shown;) {
        XEvent event{};
        XNextEvent(display_, &event);
        shown = event.type == Expose;
    }
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

EventLog::~EventLog() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void EventLog::Pump() {
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        LoggedEvent logged;
        logged.type = event.type;
        switch (event.type) {
            case KeyPress:
            case KeyRelease:
                logged.detail = event.xkey.keycode;
                logged.x = event.xkey.x_root;
                logged.y = event.xkey.y_root;
                logged.time = static_cast<std::uint32_t>(event.xkey.time);
                break;
            case ButtonPress:
            case ButtonRelease:
                logged.detail = event.xbutton.button;
                logged.x = event.xbutton.x_root;
                logged.y = event.xbutton.y_root;
                logged.time = static_cast<std::uint32_t>(event.xbutton.time);
                break;
            case MotionNotify:
                logged.x = event.xmotion.x_root;
                logged.y = event.xmotion.y_root;
                logged.time = static_cast<std::uint32_t>(event.xmotion.time);
                break;
            default:
                continue;
        }
        events_.push_back(logged);
    }
}

void EventLog::Sync() {
    XSync(display_, False);
    Pump();
}

std::vector<std::string> EventLog::KeysAndButtons() const {
    std::vector<std::string> described;
    for (const LoggedEvent& event : events_) {
        if (event.type != MotionNotify) {
            described.push_back(event.Describe());
        }
    }
    return described;
}

}  // namespace olvane::x11::test
