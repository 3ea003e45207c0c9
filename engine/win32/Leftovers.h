#pragma once
// What playbacks in killed processes left held down on Windows
// (BackendEntry::undoLeftovers).

#include <cstdint>

#include "FoundLeftovers.h"
#include "OlvaneLib.h"

namespace olvane::win32 {

// Windows keeps no account of who pressed a key: anyHeld adds nothing here.
std::int32_t UndoLeftovers(const FoundLeftovers& found, bool anyHeld, OlvaneLeftovers& report);

}  // namespace olvane::win32
