#pragma once
// A second X client for the tests: plays input with XTEST the way a user would
// type and click, asks the server what is held down, and looks at the windows
// on the screen as a user's tools would.

#include <X11/Xlib.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace olvane::x11::test {

// The pause a window test leaves after each event, as a hand does between keys,
// so that toolkits see presses and releases in separate moments.
inline constexpr int kHandPaceMs = 15;

class TestClient {
public:
    // On the display named, or on $DISPLAY; paceMs after every event played.
    explicit TestClient(const char* displayName = nullptr, int paceMs = 0);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    Display* Get() const { return display_; }
    unsigned Keycode(unsigned long keysym) const;
    void Key(unsigned long keysym, bool press);
    // A key pressed or let go on the server's own keyboard, as a person's hand
    // does, rather than through the XTEST keyboard that programs type with.
    // False when the server has no keyboard of its own.
    bool KeyByHand(unsigned long keysym, bool press);
    void Tap(unsigned long keysym);
    // Presses the keys in order and lets them go in reverse order.
    void Chord(std::initializer_list<unsigned long> keysyms);
    // Types text made of lower-case letters, digits, blanks and the punctuation
    // whose keysym is its character.
    void Type(const std::string& text);
    void Move(int x, int y);
    // A relative motion, as a mouse makes one (XTEST does not accelerate it).
    void MoveBy(int dx, int dy);
    void Button(unsigned button, bool press);
    void Click(unsigned button);
    void ClickAt(int x, int y, unsigned button = 1);
    void Sync();
    // Turns the server's screen saver on now, whatever its timeout.
    void ActivateScreenSaver();

    // Keycodes that the server has down, as "38 50 ..."; empty when none.
    std::string KeysDown();
    // Pointer buttons that are down (Button1Mask and up).
    unsigned ButtonsDown();
    // Both, as "keycode 37, button 1, ..."; empty when nothing is down.
    std::string HeldDown();
    // The server's auto-repeat setting: on or off, and the keys that repeat.
    std::string AutoRepeat();
    void PointerAt(int& x, int& y);

    // The window with the keyboard focus.
    Window Focus();
    // The window's top-left corner on the root window, and its size.
    bool Geometry(Window window, int& x, int& y, int& width, int& height);
    // The top-level window (a child of the root) that holds window.
    Window TopLevelOf(Window window);
    // Index in the root's stacking order, bottom first; -1 when not found.
    int StackingIndex(Window window);
    // The first window whose name is exactly name, or 0.
    Window FindByName(const std::string& name);
    // A 32-bit cardinal property, or false when the window has none.
    bool CardinalProperty(Window window, const char* name, unsigned long& value);
    // True when the window is mapped and viewable.
    bool IsMapped(Window window);
    int ScreenWidth();
    int ScreenHeight();

private:
    std::vector<unsigned> KeycodesDown();
    Window FindByName(Window under, const std::string& name);
    void Played();  // flushes, then waits the pace

    Display* display_;
    int paceMs_;
};

}  // namespace olvane::x11::test
