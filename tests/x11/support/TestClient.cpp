#include "TestClient.h"

#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace olvane::x11::test {

TestClient::TestClient(const char* displayName) : display(XOpenDisplay(displayName)) {
    if (display == nullptr) {
        throw std::runtime_error("no X display for the test client");
    }
}

TestClient::~TestClient() {
    XCloseDisplay(display);
}

unsigned TestClient::Keycode(unsigned long keysym) const {
    return XKeysymToKeycode(display, keysym);
}

void TestClient::Key(unsigned long keysym, bool press) {
    XTestFakeKeyEvent(display, Keycode(keysym), press ? True : False, CurrentTime);
    XFlush(display);
}

void TestClient::Tap(unsigned long keysym) {
    Key(keysym, true);
    Key(keysym, false);
}

void TestClient::Move(int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XFlush(display);
}

void TestClient::Button(unsigned button, bool press) {
    XTestFakeButtonEvent(display, button, press ? True : False, CurrentTime);
    XFlush(display);
}

void TestClient::Click(unsigned button) {
    Button(button, true);
    Button(button, false);
}

void TestClient::Sync() {
    XSync(display, False);
}

std::string TestClient::KeysDown() {
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    std::string down;
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if ((static_cast<unsigned char>(keymap[keycode / 8]) >> (keycode % 8)) & 1u) {
            down += (down.empty() ? "" : " ") + std::to_string(keycode);
        }
    }
    return down;
}

unsigned TestClient::ButtonsDown() {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &x, &y, &mask);
    return mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask);
}

void TestClient::PointerAt(int& x, int& y) {
    Window root = 0;
    Window child = 0;
    int winX = 0;
    int winY = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &winX, &winY, &mask);
}

}  // namespace olvane::x11::test
