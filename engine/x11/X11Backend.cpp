#include "X11Backend.h"

#include <cstdlib>
#include <string>

#include "Leftovers.h"
#include "ResultCodes.h"
#include "X11Platform.h"
#include "xlib/DisplayConnection.h"

namespace olvane::x11 {
namespace {

Backend& Made() {
    return X11Backend::Instance();
}

BackendProblem Problem() {
    if (DisplayConnection::Open() != nullptr) {
        return {};
    }
    const char* display = std::getenv("DISPLAY");
    return {kErrorDeviceNotConnected,
            StartFailureText(static_cast<std::int32_t>(kErrorDeviceNotConnected), "x11",
                             StartingSession::Either, display != nullptr ? display : "")};
}

BackendAbilities Abilities(const DesktopFacts& facts) {
    const std::string display =
        facts.xDisplay.empty() ? std::string("that DISPLAY names") : facts.xDisplay;
    BackendAbilities abilities;
    abilities.can =
        "records and plays the keyboard and the mouse of every program on the X "
        "display " +
        display + ", through the display's RECORD and XTEST extensions";
    abilities.cannot =
        facts.waylandDisplay.empty()
            ? "reach programs that are not on that display (another display, a text console)"
            : "see or reach native Wayland programs of this Wayland session: only those that "
              "run under XWayland are recorded and played into";
    return abilities;
}

}  // namespace

X11Backend& X11Backend::Instance() {
    static X11Backend backend;
    return backend;
}

X11Backend::X11Backend()
    : platform_{X11Platform::Instance(), X11Platform::Instance(), X11Platform::Instance()} {}

int X11Backend::EventFd() {
    return X11Platform::Instance().EventFd();
}

void X11Backend::Dispatch() {
    X11Platform::Instance().Dispatch();
}

const BackendEntry& X11BackendEntry() {
    static const BackendEntry entry{"x11", &Made, &Problem, &Abilities, &UndoLeftovers};
    return entry;
}

}  // namespace olvane::x11
