#pragma once

#include <cstdint>

namespace olvane {

// A platform window (an HWND, an X11 Window) carried opaquely by the portable
// logic; kNoWindow stands for none.
using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

}  // namespace olvane
