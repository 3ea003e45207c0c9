#include "MappedWindow.h"

#include <X11/Xutil.h>

#include <string>

namespace olvane::bench {

bool MappedWindowNamed(Display* display, Window window, const char* name) {
    char* windowName = nullptr;
    if (XFetchName(display, window, &windowName) != 0 && windowName != nullptr) {
        const bool same = std::string(windowName) == name;
        XFree(windowName);
        if (same) {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display, window, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        }
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return false;
    }
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        found = MappedWindowNamed(display, children[i], name);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace olvane::bench
