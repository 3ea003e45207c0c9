#pragma once
// Which backend a process uses: a pure rule, the environment in and the choice
// out, so that a table tests it. A name asked for (by the program, else by
// OLVANE_BACKEND) wins if the build has that backend and is an error if not;
// otherwise, among the backends built, evdev when a Wayland session runs
// (WAYLAND_DISPLAY set) or no X display can be opened, X11 otherwise, and on a
// system with one backend that one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace olvane {

// Every backend name Olvane has on any system: a name outside these is unknown,
// one of these that the build lacks is not built.
inline constexpr std::string_view kBackendNames[] = {"x11", "evdev", "win32"};

struct BackendRequest {
    std::string selected;        // by OlvaneSelectBackend; empty when none
    std::string requested;       // OLVANE_BACKEND; empty when unset
    std::string waylandDisplay;  // WAYLAND_DISPLAY; empty when unset
    std::string xDisplay;        // DISPLAY; empty when unset
    // Whether an X display can be opened; asked only when the choice hangs on it.
    std::function<bool()> xDisplayOpens;
};

enum class ChoiceReason {
    Selected,             // the program selected it
    Requested,            // OLVANE_BACKEND named it
    WaylandSession,       // WAYLAND_DISPLAY is set
    NoXDisplay,           // no X display can be opened
    XDisplay,             // an X display opens and no Wayland session runs
    WaylandWithoutEvdev,  // a Wayland session runs, but the build has no evdev backend
    NoWaylandSession,     // no Wayland session, and the build has no evdev backend to weigh
    OnlyBackend,          // the build has no other
};

struct BackendChoice {
    std::string name;  // the backend chosen, or the name asked for when error is not 0
    ChoiceReason reason = ChoiceReason::OnlyBackend;
    // 0, kUnknownBackend or kBackendNotBuilt (ResultCodes.h).
    std::int32_t error = 0;
    friend bool operator==(const BackendChoice&, const BackendChoice&) = default;
};

// `built`: the names of the build's backends, at least one.
BackendChoice ChooseBackend(const BackendRequest& request, const std::vector<std::string>& built);

// Why, in words: "OLVANE_BACKEND=evdev", "no Wayland session (WAYLAND_DISPLAY is not set)".
std::string ReasonText(const BackendChoice& choice, const BackendRequest& request);

}  // namespace olvane
