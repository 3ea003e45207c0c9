#pragma once
// The lock modifiers that a passive grab must ignore: a key combination pressed
// with Caps Lock or Num Lock on is still the same combination to the user.

#include <X11/Xlib.h>

#include <vector>

namespace olvane::x11 {

// The modifier bit that Num Lock sets on this server; 0 when it sets none.
unsigned NumLockMask(Display* display);

// Every combination of Caps Lock and Num Lock added to `modifiers`.
std::vector<unsigned> WithLockVariants(Display* display, unsigned modifiers);

}  // namespace olvane::x11
