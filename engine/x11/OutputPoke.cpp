#include "OutputPoke.h"

#include <X11/Xatom.h>

#include "xlib/ErrorTrap.h"

namespace olvane::x11 {

OutputPoke::OutputPoke(std::unique_ptr<DisplayConnection> connection_)
    : connection(std::move(connection_)) {}

std::unique_ptr<OutputPoke> OutputPoke::Open() {
    auto connection = DisplayConnection::Open();
    if (connection == nullptr) {
        return nullptr;
    }
    std::unique_ptr<OutputPoke> poke(new OutputPoke(std::move(connection)));
    Display* display = poke->connection->Get();
    ErrorTrap trap;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    poke->window = XCreateWindow(display, poke->connection->Root(), -1, -1, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    poke->atom = XInternAtom(display, "_OLVANE_POKE", False);
    XSync(display, False);
    if (poke->connection->Lost() || trap.ErrorCount(display) > 0) {
        return nullptr;
    }
    return poke;
}

OutputPoke::~OutputPoke() {
    if (!connection->Lost() && window != 0) {
        ErrorTrap trap;
        XDestroyWindow(connection->Get(), window);
    }
}

void OutputPoke::Poke() {
    if (connection->Lost()) {
        return;
    }
    Display* display = connection->Get();
    ErrorTrap trap;
    // Reads without waiting: the notices of earlier pokes.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    XChangeProperty(display, window, atom, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    XFlush(display);
}

}  // namespace olvane::x11
