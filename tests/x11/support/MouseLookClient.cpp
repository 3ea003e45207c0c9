#include "MouseLookClient.h"

#include <X11/extensions/XInput2.h>

#include <stdexcept>

namespace olvane::x11::test {

MouseLookClient::MouseLookClient() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display for the mouse-look client");
    }
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error) ||
        XIQueryVersion(display_, &major, &minor) != Success) {
        XCloseDisplay(display_);
        throw std::runtime_error("no XInput 2 for the mouse-look client");
    }
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawMotion);
    XIEventMask selection{XIAllMasterDevices, sizeof mask, mask};
    XISelectEvents(display_, DefaultRootWindow(display_), &selection, 1);
    XSync(display_, False);
}

MouseLookClient::~MouseLookClient() {
    XUngrabPointer(display_, CurrentTime);
    if (window_ != 0) {
        XDestroyWindow(display_, window_);
    }
    XCloseDisplay(display_);
}

bool MouseLookClient::Grab() {
    const int screen = DefaultScreen(display_);
    const int width = DisplayWidth(display_, screen) / 2;
    const int height = DisplayHeight(display_, screen) / 2;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ExposureMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), width / 2, height / 2,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                            CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display_, window_);
    for (bool shown = false; !shown;) {
        XEvent event{};
        XNextEvent(display_, &event);
        shown = event.type == Expose;
    }
    middleX_ = width;
    middleY_ = height;
    XWarpPointer(display_, None, window_, 0, 0, 0, 0, width / 2, height / 2);
    const int grabbed = XGrabPointer(display_, window_, False,
                                     PointerMotionMask | ButtonPressMask | ButtonReleaseMask,
                                     GrabModeAsync, GrabModeAsync, window_, None, CurrentTime);
    XSync(display_, False);
    Clear();
    return grabbed == GrabSuccess;
}

void MouseLookClient::Pump() {
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        if (event.type == MotionNotify && window_ != 0) {
            if (event.xmotion.x_root != middleX_ || event.xmotion.y_root != middleY_) {
                XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, middleX_,
                             middleY_);
                recentred_ += 1;
            }
        } else if (event.type == ButtonPress) {
            presses_.push_back(event.xbutton.button);
        } else if (event.xcookie.type == GenericEvent && event.xcookie.extension == opcode_ &&
                   XGetEventData(display_, &event.xcookie)) {
            if (event.xcookie.evtype == XI_RawMotion) {
                const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
                // Its own reading of the valuators, not the library's.
                RawDistance distance;
                for (int axis = 0, next = 0; axis < raw->valuators.mask_len * 8; ++axis) {
                    if (XIMaskIsSet(raw->valuators.mask, axis)) {
                        const double value = raw->raw_values[next++];
                        if (axis < 2) {
                            (axis == 0 ? distance.dx : distance.dy) = value;
                        }
                    }
                }
                raw_.push_back(distance);
            }
            XFreeEventData(display_, &event.xcookie);
        }
    }
    XFlush(display_);
}

void MouseLookClient::Sync() {
    XSync(display_, False);
    Pump();
    // The warps of that round may bring motion of their own.
    XSync(display_, False);
    Pump();
}

RawDistance MouseLookClient::RawSum() const {
    RawDistance sum;
    for (const RawDistance& distance : raw_) {
        sum.dx += distance.dx;
        sum.dy += distance.dy;
    }
    return sum;
}

void MouseLookClient::Clear() {
    raw_.clear();
    presses_.clear();
    recentred_ = 0;
}

}  // namespace olvane::x11::test
