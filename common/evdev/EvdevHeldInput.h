#pragma once

#include <memory>

#include "HeldInput.h"

namespace olvane {

// The kernel's view (EVIOCGKEY) of every keyboard, mouse and absolute pointer
// that may be read, and of those plugged in later: what a session on the
// evdev backend starts from. A touchpad's finger is no key: touch devices
// are left out. Never null; with no device that may be read, nothing is held.
std::unique_ptr<HeldInput> OpenEvdevHeldInput();

}  // namespace olvane
