#pragma once
// A second client that takes the keyboard away from the focused window: as a
// screen locker does (a window over the whole screen that no window manager
// manages, the keyboard grabbed, GrabModeAsync, and the pointer), or as a
// toolkit's menu does (a small popup with the keyboard grabbed on it). It
// counts the key presses that reach it while it holds the keyboard.

#include <X11/Xlib.h>

namespace olvane::x11::test {

class GrabbingClient {
public:
    enum class Order {
        MapThenGrab,      // the window first, then the grabs on it
        GrabRootThenMap,  // the grabs on the root window first, then the window
    };

    GrabbingClient();
    ~GrabbingClient();
    GrabbingClient(const GrabbingClient&) = delete;
    GrabbingClient& operator=(const GrabbingClient&) = delete;

    // True when the window is up and the keyboard grab took.
    bool LockScreen(Order order = Order::MapThenGrab);
    // True when the popup is up with the keyboard grabbed on it.
    bool OpenMenu();
    // Lets go of the grabs and takes the window down.
    void Release();
    // Key presses received so far.
    int KeyPresses();

private:
    bool Show(int x, int y, unsigned width, unsigned height);
    bool Grab(Window window, bool pointerToo);

    Display* display_;
    Window window_ = 0;
    int keyPresses_ = 0;
};

}  // namespace olvane::x11::test
