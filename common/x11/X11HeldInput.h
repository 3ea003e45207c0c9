#pragma once

#include <memory>

#include "HeldInput.h"

namespace olvane {

// The X server's view of the keyboard and the pointer, on a connection of its
// own; null when no X display can be opened.
std::unique_ptr<HeldInput> OpenX11HeldInput();

}  // namespace olvane
