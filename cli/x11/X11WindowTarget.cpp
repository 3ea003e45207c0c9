// The X display's windows: those the window manager lists (_NET_CLIENT_LIST),
// else every viewable window with a name; activated through the manager
// (_NET_ACTIVE_WINDOW) where it offers that, else raised and focused directly.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "WindowTarget.h"
#include "xlib/DisplayConnection.h"
#include "xlib/ErrorTrap.h"

namespace olvane::cli {
namespace {

using x11::DisplayConnection;
using x11::ErrorTrap;

class X11WindowTarget final : public WindowTarget {
public:
    explicit X11WindowTarget(std::unique_ptr<DisplayConnection> connection)
        : connection_(std::move(connection)),
          display_(connection_->Get()),
          clientList_(XInternAtom(display_, "_NET_CLIENT_LIST", False)),
          activeWindow_(XInternAtom(display_, "_NET_ACTIVE_WINDOW", False)),
          supported_(XInternAtom(display_, "_NET_SUPPORTED", False)),
          wmName_(XInternAtom(display_, "_NET_WM_NAME", False)),
          utf8_(XInternAtom(display_, "UTF8_STRING", False)) {}

    std::optional<std::uint64_t> Find(const std::regex& pattern, std::string& name) override {
        ErrorTrap trap;
        std::vector<Window> windows = WindowList(connection_->Root(), clientList_);
        if (windows.empty()) {
            AllViewable(connection_->Root(), windows);
        }
        for (const Window window : windows) {
            const std::string title = NameOf(window);
            if (!title.empty() && std::regex_search(title, pattern)) {
                name = title;
                return window;
            }
        }
        return std::nullopt;
    }

    void Activate(std::uint64_t window) override {
        ErrorTrap trap;
        const auto target = static_cast<Window>(window);
        if (Supports(activeWindow_)) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = target;
            event.xclient.message_type = activeWindow_;
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2;  // asked for by a tool acting for the user
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display_, connection_->Root(), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
        } else {
            XMapRaised(display_, target);
            XSetInputFocus(display_, target, RevertToParent, CurrentTime);
        }
        XSync(display_, False);
    }

    bool Active(std::uint64_t window) override {
        ErrorTrap trap;
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        // The focus may be on a window inside it.
        for (Window at = focus; at != 0 && at != PointerRoot;) {
            if (at == static_cast<Window>(window)) {
                return true;
            }
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display_, at, &root, &parent, &children, &count) == 0) {
                return false;
            }
            if (children != nullptr) {
                XFree(children);
            }
            at = at == root ? 0 : parent;
        }
        return false;
    }

private:
    std::vector<Window> WindowList(Window owner, Atom property) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<Window> windows;
        if (XGetWindowProperty(display_, owner, property, 0, 65536, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            if (type == XA_WINDOW && format == 32) {
                const auto* list = reinterpret_cast<const unsigned long*>(data);
                windows.assign(list, list + count);
            }
            XFree(data);
        }
        return windows;
    }

    bool Supports(Atom feature) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(display_, connection_->Root(), supported_, 0, 65536, False, XA_ATOM,
                               &type, &format, &count, &after, &data) == Success &&
            data != nullptr) {
            const auto* atoms = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; type == XA_ATOM && format == 32 && i < count; ++i) {
                found = found || atoms[i] == feature;
            }
            XFree(data);
        }
        return found;
    }

    // Every viewable window under the root, depth first, for a desktop
    // without a window manager's list.
    void AllViewable(Window parent, std::vector<Window>& out) const {
        Window root = 0;
        Window up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, parent, &root, &up, &children, &count) == 0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                out.push_back(children[i]);
                AllViewable(children[i], out);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    // Its name as the window manager shows it: _NET_WM_NAME, else WM_NAME.
    std::string NameOf(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(display_, window, wmName_, 0, 1024, False, utf8_, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            if (type == utf8_ && format == 8) {
                name.assign(reinterpret_cast<const char*>(data), count);
            }
            XFree(data);
        }
        if (name.empty()) {
            char* fetched = nullptr;
            if (XFetchName(display_, window, &fetched) != 0 && fetched != nullptr) {
                name = fetched;
                XFree(fetched);
            }
        }
        return name;
    }

    std::unique_ptr<DisplayConnection> connection_;
    Display* display_;
    Atom clientList_;
    Atom activeWindow_;
    Atom supported_;
    Atom wmName_;
    Atom utf8_;
};

}  // namespace

std::unique_ptr<WindowTarget> WindowTarget::Open(std::string& error) {
    std::unique_ptr<DisplayConnection> connection = DisplayConnection::Open();
    if (connection == nullptr) {
        error = "no X display to find the window on";
        return nullptr;
    }
    return std::make_unique<X11WindowTarget>(std::move(connection));
}

}  // namespace olvane::cli
