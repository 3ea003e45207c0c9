#pragma once
// A second X client for the tests: plays input with XTEST the way a user would
// type and click, and asks the server what is held down.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace olvane::x11::test {

class TestClient {
public:
    // On the display named, or on $DISPLAY.
    explicit TestClient(const char* displayName = nullptr);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    Display* Get() const { return display; }
    unsigned Keycode(unsigned long keysym) const;
    void Key(unsigned long keysym, bool press);
    void Tap(unsigned long keysym);
    void Move(int x, int y);
    void Button(unsigned button, bool press);
    void Click(unsigned button);
    void Sync();

    // Keycodes that the server has down, as "38 50 ..."; empty when none.
    std::string KeysDown();
    // Pointer buttons that are down (Button1Mask and up).
    unsigned ButtonsDown();
    void PointerAt(int& x, int& y);

private:
    Display* display;
};

}  // namespace olvane::x11::test
