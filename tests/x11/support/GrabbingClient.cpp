#include "GrabbingClient.h"

#include <stdexcept>

namespace olvane::x11::test {

GrabbingClient::GrabbingClient() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display for the grabbing client");
    }
}

GrabbingClient::~GrabbingClient() {
    Release();
    XCloseDisplay(display_);
}

bool GrabbingClient::LockScreen(Order order) {
    const int screen = DefaultScreen(display_);
    const auto width = static_cast<unsigned>(DisplayWidth(display_, screen));
    const auto height = static_cast<unsigned>(DisplayHeight(display_, screen));
    if (order == Order::GrabRootThenMap) {
        return Grab(DefaultRootWindow(display_), true) && Show(0, 0, width, height);
    }
    return Show(0, 0, width, height) && Grab(window_, true);
}

bool GrabbingClient::OpenMenu() {
    return Show(300, 300, 160, 120) && Grab(window_, false);
}

bool GrabbingClient::Show(int x, int y, unsigned width, unsigned height) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | ExposureMask;
    window_ =
        XCreateWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display_, window_);
    for (bool shown = false; !shown;) {
        XEvent event{};
        XNextEvent(display_, &event);
        shown = event.type == Expose;
    }
    return true;
}

bool GrabbingClient::Grab(Window window, bool pointerToo) {
    const int keyboard =
        XGrabKeyboard(display_, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // The pointer where it can be had: while a button is down, the window it
    // went down in keeps the pointer (a locker would try again later).
    if (pointerToo) {
        XGrabPointer(display_, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                     None, CurrentTime);
    }
    XSync(display_, False);
    return keyboard == GrabSuccess;
}

void GrabbingClient::Release() {
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    if (window_ != 0) {
        XDestroyWindow(display_, window_);
        window_ = 0;
    }
    XSync(display_, False);
}

int GrabbingClient::KeyPresses() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event{};
        XNextEvent(display_, &event);
        keyPresses_ += event.type == KeyPress ? 1 : 0;
    }
    return keyPresses_;
}

}  // namespace olvane::x11::test
