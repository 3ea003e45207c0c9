#pragma once

#include "Clock.h"
#include "Hooks.h"
#include "KeyState.h"

namespace olvane {

// What the sessions need of the system, one capability each.
struct Platform {
    Hooks& hooks;
    Clock& clock;
    KeyState& keys;
};

// The platform of the process's backend (Backend.h), chosen at the first call:
// the sessions reach the system through it only.
Platform& SystemPlatform();

}  // namespace olvane
