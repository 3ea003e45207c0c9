#pragma once
// Finding a program's window from outside it, the way a benchmark waits for a
// program it started.

#include <X11/Xlib.h>

namespace olvane::bench {

// A viewable window named `name` anywhere below `window`. Windows that vanish
// while they are looked at count as not found; install IgnoreXErrors first.
bool MappedWindowNamed(Display* display, Window window, const char* name);

int IgnoreXErrors(Display* display, XErrorEvent* error);

}  // namespace olvane::bench
