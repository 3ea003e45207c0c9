#pragma once
// One connection to the X server, owned. A lost connection does not end the
// process, as Xlib would by default: it is marked lost, every later call on it
// returns at once, and its owner learns of it through Lost().

#include <X11/Xlib.h>

#include <memory>

namespace olvane::x11 {

class DisplayConnection {
public:
    // None when no X server can be reached (DISPLAY unset or refused).
    static std::unique_ptr<DisplayConnection> Open();
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    Display* Get() const { return display_; }
    int Fd() const { return ConnectionNumber(display_); }
    bool Lost() const { return lost_; }
    // Gives up on a server that does not answer: the connection is shut, so
    // that every later call on it fails at once, as on a lost one, instead of
    // waiting for the server.
    void Abandon();
    Window Root() const { return DefaultRootWindow(display_); }

private:
    explicit DisplayConnection(Display* display);
    static void OnLost(Display* display, void* self);

    Display* display_;
    bool lost_ = false;
};

}  // namespace olvane::x11
