#pragma once
// Real input for the window tests: XTEST events on the test display, seen by
// every client exactly as a user's keyboard and mouse would be.

#include <X11/Xlib.h>

#include <initializer_list>
#include <string>

namespace olvane::test {

class XInput {
public:
    // On the display named, or on $DISPLAY.
    explicit XInput(const char* displayName = nullptr);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    Display* display() const { return display_; }

    void Key(KeySym keysym, bool down);
    // Presses the keys in order and lets them go in reverse order.
    void Chord(std::initializer_list<KeySym> keys);
    // Types text made of letters, digits and blanks.
    void Type(const std::string& text);
    void MoveTo(int x, int y);
    void Click(int x, int y, unsigned button = 1);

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
    // What the server has held down, as "keycode 37, button 1, ..."; empty when nothing.
    std::string HeldDown();
    // The server's auto-repeat setting: on or off, and the keys that repeat.
    std::string AutoRepeat();
    int ScreenWidth();
    int ScreenHeight();

private:
    Window FindByName(Window under, const std::string& name);

    Display* display_;
};

}  // namespace olvane::test
