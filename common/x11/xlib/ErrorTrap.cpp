#include "ErrorTrap.h"

#include <algorithm>
#include <vector>

namespace olvane::x11 {
namespace {

ErrorTrap* innermost = nullptr;

// Never destroyed: connections are released from other static destructors.
std::vector<Display*>& OurDisplays() {
    static auto* displays = new std::vector<Display*>;
    return *displays;
}

}  // namespace

bool IsAdoptedDisplay(Display* display) {
    const auto& displays = OurDisplays();
    return std::find(displays.begin(), displays.end(), display) != displays.end();
}

ErrorTrap::ErrorTrap() : previous_(XSetErrorHandler(&ErrorTrap::Handle)), outer_(innermost) {
    innermost = this;
}

ErrorTrap::~ErrorTrap() {
    innermost = outer_;
    XSetErrorHandler(previous_);
}

int ErrorTrap::Handle(Display* display, XErrorEvent* error) {
    ErrorTrap* trap = innermost;
    if (trap == nullptr) {
        return 0;
    }
    if (!IsAdoptedDisplay(display)) {
        return trap->previous_ != nullptr ? trap->previous_(display, error) : 0;
    }
    if (trap->lastDisplay_ != display) {
        trap->lastDisplay_ = display;
        trap->count_ = 0;
    }
    trap->count_ += 1;
    return 0;
}

void AdoptDisplay(Display* display) {
    if (display != nullptr && !IsAdoptedDisplay(display)) {
        OurDisplays().push_back(display);
    }
}

void ReleaseDisplay(Display* display) {
    auto& displays = OurDisplays();
    displays.erase(std::remove(displays.begin(), displays.end(), display), displays.end());
}

}  // namespace olvane::x11
