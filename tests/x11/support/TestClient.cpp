#include "TestClient.h"

#include <X11/Xatom.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace olvane::x11::test {

namespace {

struct ChildList {
    Window* children = nullptr;
    unsigned count = 0;
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList() {
        if (children != nullptr) {
            XFree(children);
        }
    }
};

}  // namespace

TestClient::TestClient(const char* displayName, int pace)
    : display_(XOpenDisplay(displayName)), paceMs_(pace) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display for the test client");
    }
}

TestClient::~TestClient() {
    XCloseDisplay(display_);
}

unsigned TestClient::Keycode(unsigned long keysym) const {
    return XKeysymToKeycode(display_, keysym);
}

void TestClient::Played() {
    XFlush(display_);
    if (paceMs_ > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(paceMs_));
    }
}

void TestClient::Key(unsigned long keysym, bool press) {
    XTestFakeKeyEvent(display_, Keycode(keysym), press ? True : False, CurrentTime);
    Played();
}

bool TestClient::KeyByHand(unsigned long keysym, bool press) {
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    int keyboard = -1;
    for (int i = 0; i < count && keyboard < 0; ++i) {
        if (devices[i].use == XISlaveKeyboard && std::strstr(devices[i].name, "XTEST") == nullptr) {
            keyboard = devices[i].deviceid;
        }
    }
    XIFreeDeviceInfo(devices);
    XDevice* device = keyboard >= 0 ? XOpenDevice(display_, static_cast<XID>(keyboard)) : nullptr;
    if (device == nullptr) {
        return false;
    }
    XTestFakeDeviceKeyEvent(display_, device, Keycode(keysym), press ? True : False, nullptr, 0,
                            CurrentTime);
    XCloseDevice(display_, device);
    Played();
    return true;
}

void TestClient::Tap(unsigned long keysym) {
    Key(keysym, true);
    Key(keysym, false);
}

void TestClient::Chord(std::initializer_list<unsigned long> keysyms) {
    for (const unsigned long keysym : keysyms) {
        Key(keysym, true);
    }
    for (auto keysym = std::rbegin(keysyms); keysym != std::rend(keysyms); ++keysym) {
        Key(*keysym, false);
    }
}

void TestClient::Type(const std::string& text) {
    for (const char c : text) {
        Tap(c == ' ' ? XK_space : static_cast<unsigned long>(static_cast<unsigned char>(c)));
    }
}

void TestClient::Move(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Played();
}

void TestClient::MoveBy(int dx, int dy) {
    XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
    Played();
}

void TestClient::Button(unsigned button, bool press) {
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    Played();
}

void TestClient::Click(unsigned button) {
    Button(button, true);
    Button(button, false);
}

void TestClient::ClickAt(int x, int y, unsigned button) {
    Move(x, y);
    Click(button);
}

void TestClient::Sync() {
    XSync(display_, False);
}

void TestClient::ActivateScreenSaver() {
    XForceScreenSaver(display_, ScreenSaverActive);
    XSync(display_, False);
}

std::vector<unsigned> TestClient::KeycodesDown() {
    char keymap[32] = {};
    XQueryKeymap(display_, keymap);
    std::vector<unsigned> down;
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if ((static_cast<unsigned char>(keymap[keycode / 8]) >> (keycode % 8)) & 1u) {
            down.push_back(keycode);
        }
    }
    return down;
}

std::string TestClient::KeysDown() {
    std::string down;
    for (const unsigned keycode : KeycodesDown()) {
        down += (down.empty() ? "" : " ") + std::to_string(keycode);
    }
    return down;
}

std::string TestClient::HeldDown() {
    std::string held;
    const auto add = [&held](const char* kind, unsigned number) {
        held += (held.empty() ? "" : ", ") + std::string(kind) + " " + std::to_string(number);
    };
    for (const unsigned keycode : KeycodesDown()) {
        add("keycode", keycode);
    }
    const unsigned buttons = ButtonsDown();
    for (unsigned button = 1; button <= 5; ++button) {
        if ((buttons & (Button1Mask << (button - 1))) != 0) {
            add("button", button);
        }
    }
    return held;
}

unsigned TestClient::ButtonsDown() {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &x, &y, &mask);
    return mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask);
}

std::string TestClient::AutoRepeat() {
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

void TestClient::PointerAt(int& x, int& y) {
    Window root = 0;
    Window child = 0;
    int winX = 0;
    int winY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &winX, &winY,
                  &mask);
}

Window TestClient::Focus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

bool TestClient::Geometry(Window window, int& x, int& y, int& width, int& height) {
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

Window TestClient::TopLevelOf(Window window) {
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

int TestClient::StackingIndex(Window window) {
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

Window TestClient::FindByName(const std::string& name) {
    XSync(display_, False);
    return FindByName(DefaultRootWindow(display_), name);
}

Window TestClient::FindByName(Window under, const std::string& name) {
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

bool TestClient::CardinalProperty(Window window, const char* name, unsigned long& value) {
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

bool TestClient::IsMapped(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

int TestClient::ScreenWidth() {
    return DisplayWidth(display_, DefaultScreen(display_));
}

int TestClient::ScreenHeight() {
    return DisplayHeight(display_, DefaultScreen(display_));
}

}  // namespace olvane::x11::test
