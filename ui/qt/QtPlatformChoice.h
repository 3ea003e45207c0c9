#pragma once
// Which of Qt's window-system plugins the program asks for before Qt picks
// one. In a Wayland session with an X display (XWayland) its windows are X
// clients: the overlay asks to sit in the top-right corner, above every
// window, taking neither the focus nor (where the compositor honours it) the
// clicks, and the program finds and gives back the user's window; a native
// Wayland client can ask for none of that. Elsewhere Qt chooses, and a
// QT_QPA_PLATFORM of the user's (or a -platform argument) always wins.

#include <string>

namespace olvane {

// Each a variable's value, null when unset. "xcb", or empty to leave it to Qt.
std::string QtPlatformToAskFor(const char* waylandDisplay, const char* xDisplay,
                               const char* qpaPlatform);

}  // namespace olvane
