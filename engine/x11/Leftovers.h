#pragma once
// What playbacks on the X11 backend in killed processes left on the X server
// (BackendEntry::undoLeftovers): keys and buttons that only the XTEST devices
// still hold, and keys whose auto-repeat a playback turned off.

#include <cstdint>

#include "FoundLeftovers.h"
#include "OlvaneLib.h"

namespace olvane::x11 {

// Only records of the X display this process would play on are undone.
std::int32_t UndoLeftovers(const FoundLeftovers& found, bool anyHeld, OlvaneLeftovers& report);

}  // namespace olvane::x11
