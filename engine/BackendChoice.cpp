#include "BackendChoice.h"

#include <algorithm>

#include "ResultCodes.h"

namespace olvane {
namespace {

bool Has(const std::vector<std::string>& built, std::string_view name) {
    return std::find(built.begin(), built.end(), name) != built.end();
}

BackendChoice Named(const std::string& name, ChoiceReason reason,
                    const std::vector<std::string>& built) {
    if (Has(built, name)) {
        return {name, reason, 0};
    }
    const bool known = std::find(std::begin(kBackendNames), std::end(kBackendNames), name) !=
                       std::end(kBackendNames);
    return {name, reason, known ? kBackendNotBuilt : kUnknownBackend};
}

std::string Shown(const std::string& value) {
    return value.empty() ? "is not set" : "is '" + value + "'";
}

}  // namespace

BackendChoice ChooseBackend(const BackendRequest& request, const std::vector<std::string>& built) {
    if (!request.selected.empty()) {
        return Named(request.selected, ChoiceReason::Selected, built);
    }
    if (!request.requested.empty()) {
        return Named(request.requested, ChoiceReason::Requested, built);
    }
    const bool wayland = !request.waylandDisplay.empty();
    if (Has(built, "evdev")) {
        if (wayland) {
            return {"evdev", ChoiceReason::WaylandSession, 0};
        }
        if (!Has(built, "x11")) {
            return {"evdev", ChoiceReason::OnlyBackend, 0};
        }
        if (request.xDisplayOpens && request.xDisplayOpens()) {
            return {"x11", ChoiceReason::XDisplay, 0};
        }
        return {"evdev", ChoiceReason::NoXDisplay, 0};
    }
    if (Has(built, "x11")) {
        return {"x11", wayland ? ChoiceReason::WaylandWithoutEvdev : ChoiceReason::NoWaylandSession,
                0};
    }
    return {built.empty() ? std::string() : built.front(), ChoiceReason::OnlyBackend, 0};
}

std::string ReasonText(const BackendChoice& choice, const BackendRequest& request) {
    switch (choice.reason) {
        case ChoiceReason::Selected:
            return "selected by the program (olvane-cli --backend, OlvaneSelectBackend)";
        case ChoiceReason::Requested:
            return "OLVANE_BACKEND=" + request.requested;
        case ChoiceReason::WaylandSession:
            return "a Wayland session runs (WAYLAND_DISPLAY " + Shown(request.waylandDisplay) + ")";
        case ChoiceReason::NoXDisplay:
            return "no X display can be opened (DISPLAY " + Shown(request.xDisplay) + ")";
        case ChoiceReason::XDisplay:
            return "no Wayland session, and the X display opens (DISPLAY " +
                   Shown(request.xDisplay) + ")";
        case ChoiceReason::WaylandWithoutEvdev:
            return "a Wayland session runs (WAYLAND_DISPLAY " + Shown(request.waylandDisplay) +
                   "), but this build has no evdev backend";
        case ChoiceReason::NoWaylandSession:
            return "no Wayland session (WAYLAND_DISPLAY is not set)";
        case ChoiceReason::OnlyBackend:
            return "the only backend of this build";
    }
    return {};
}

}  // namespace olvane
