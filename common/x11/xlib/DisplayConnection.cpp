#include "DisplayConnection.h"

#include <sys/socket.h>

#include "ErrorTrap.h"

namespace olvane::x11 {
namespace {

XIOErrorHandler previousIoHandler = nullptr;

// Xlib has one process-wide I/O error handler. Ours stays silent for our own
// connections, whose exit handler then keeps the process alive, and hands every
// other connection to the handler that was there before.
int IoErrorHandler(Display* display) {
    if (IsAdoptedDisplay(display)) {
        return 0;
    }
    return previousIoHandler != nullptr ? previousIoHandler(display) : 0;
}

void InstallIoErrorHandler() {
    static const bool installed = [] {
        previousIoHandler = XSetIOErrorHandler(IoErrorHandler);
        return true;
    }();
    (void)installed;
}

}  // namespace

DisplayConnection::DisplayConnection(Display* display) : display_(display) {
    InstallIoErrorHandler();
    AdoptDisplay(display_);
    XSetIOErrorExitHandler(display_, &DisplayConnection::OnLost, this);
}

std::unique_ptr<DisplayConnection> DisplayConnection::Open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<DisplayConnection>(new DisplayConnection(display));
}

DisplayConnection::~DisplayConnection() {
    {
        ErrorTrap trap;
        XCloseDisplay(display_);
    }
    ReleaseDisplay(display_);
}

void DisplayConnection::Abandon() {
    // Only the socket is shut: Xlib still owns the descriptor and closes it.
    // Xlib finds it shut at its next read or write, which makes it lost.
    if (!lost_ && shutdown(Fd(), SHUT_RDWR) != 0) {
        lost_ = true;  // not a socket one can still talk to either way
    }
}

void DisplayConnection::OnLost(Display*, void* self) {
    static_cast<DisplayConnection*>(self)->lost_ = true;
}

}  // namespace olvane::x11
