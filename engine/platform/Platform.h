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

// The platform chosen at build time: each platform folder (x11/, win32/) defines
// it, and so does the fake system that the tests link in its place.
Platform& SystemPlatform();

}  // namespace olvane
