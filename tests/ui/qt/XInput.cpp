#include "XInput.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace olvane::test {
namespace {

void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

struct ChildList {
    Window* children = nullptr;
    unsigned count = 0;
    ~ChildList() {
        if (children != nullptr) {
            XFree(children);
        }
    }
};

}  // namespace

XInput::XInput(const char* displayName) : display_(XOpenDisplay(displayName)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display");
    }
}

XInput::~XInput() {
    XCloseDisplay(display_);
}

void XInput::Key(KeySym keysym, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XFlush(display_);
    Pause();
}

void XInput::Chord(std::initializer_list<KeySym> keys) {
    for (KeySym key : keys) {
        Key(key, true);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        Key(*key, false);
    }
}

void XInput::Type(const std::string& text) {
    for (char c : text) {
        const KeySym keysym =
            c == ' ' ? XK_space : static_cast<KeySym>(static_cast<unsigned char>(c));
        Key(keysym, true);
        Key(keysym, false);
    }
}

void XInput::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XFlush(display_);
    Pause();
}

void XInput::Click(int x, int y, unsigned button) {
    MoveTo(x, y);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XFlush(display_);
    Pause();
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XFlush(display_);
    Pause();
}

Window XInput::Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

bool XInput::Geometry(Window window, int& x, int& y, int& width, int& height) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return false;
    }
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
    return true;
}

Window XInput::TopLevelOf(Window window) {
    const Window root = DefaultRootWindow(display_);
    while (window != 0) {
        Window rootReturn = 0;
        Window parent = 0;
        ChildList list;
        if (XQueryTree(display_, window, &rootReturn, &parent, &list.children, &list.count) == 0) {
            return 0;
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
    return 0;
}

int XInput::StackingIndex(Window window) {
    const Window top = TopLevelOf(window);
    Window rootReturn = 0;
    Window parent = 0;
    ChildList list;
    XQueryTree(display_, DefaultRootWindow(display_), &rootReturn, &parent, &list.children,
               &list.count);
    for (unsigned i = 0; i < list.count; ++i) {
        if (list.children[i] == top) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Window XInput::FindByName(const std::string& name) {
    XSync(display_, False);
    return FindByName(DefaultRootWindow(display_), name);
}

Window XInput::FindByName(Window under, const std::string& name) {
    char* windowName = nullptr;
    if (XFetchName(display_, under, &windowName) != 0 && windowName != nullptr) {
        const bool same = name == windowName;
        XFree(windowName);
        if (same) {
            return under;
        }
    }
    Window rootReturn = 0;
    Window parent = 0;
    ChildList list;
    if (XQueryTree(display_, under, &rootReturn, &parent, &list.children, &list.count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < list.count; ++i) {
        if (Window found = FindByName(list.children[i], name)) {
            return found;
        }
    }
    return 0;
}

bool XInput::CardinalProperty(Window window, const char* name, unsigned long& value) {
    const Atom atom = XInternAtom(display_, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    const bool found = count == 1 && format == 32;
    if (found) {
        value = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFul;
    }
    XFree(data);
    return found;
}

bool XInput::IsMapped(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::string XInput::HeldDown() {
    std::string held;
    const auto add = [&held](const char* kind, unsigned number) {
        held += (held.empty() ? "" : ", ") + std::string(kind) + " " + std::to_string(number);
    };
    char keymap[32] = {};
    XQueryKeymap(display_, keymap);
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if ((static_cast<unsigned char>(keymap[keycode / 8]) >> (keycode % 8)) & 1u) {
            add("keycode", keycode);
        }
    }
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &x, &y, &mask);
    for (unsigned button = 1; button <= 5; ++button) {
        if ((mask & (Button1Mask << (button - 1))) != 0) {
            add("button", button);
        }
    }
    return held;
}

std::string XInput::AutoRepeat() {
    XKeyboardState state{};
    XGetKeyboardControl(display_, &state);
    std::string text = state.global_auto_repeat == AutoRepeatModeOn ? "on:" : "off:";
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if ((static_cast<unsigned char>(state.auto_repeats[keycode / 8]) >> (keycode % 8)) & 1u) {
            text += " " + std::to_string(keycode);
        }
    }
    return text;
}

int XInput::ScreenWidth() {
    return DisplayWidth(display_, DefaultScreen(display_));
}

int XInput::ScreenHeight() {
    return DisplayHeight(display_, DefaultScreen(display_));
}

}  // namespace olvane::test
