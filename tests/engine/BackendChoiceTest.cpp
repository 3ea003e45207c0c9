// The rule that picks a process's backend, as a table: what the environment
// says and which backends the build has, in; the backend, the reason and any
// error, out.

#include "BackendChoice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ResultCodes.h"

namespace olvane {

// Found by the test library beside the type it prints.
void PrintTo(const BackendChoice& choice, std::ostream* out) {
    *out << choice.name << " (reason " << static_cast<int>(choice.reason) << ", error "
         << choice.error << ")";
}

namespace {

struct ChoiceCase {
    const char* name;
    std::vector<std::string> built;
    std::string selected;
    std::string requested;
    std::string waylandDisplay;
    bool xDisplayOpens;
    BackendChoice expected;
    bool probes;  // whether the rule has to ask for the X display
};

const std::vector<std::string> kX11Only = {"x11"};
const std::vector<std::string> kLinux = {"x11", "evdev"};
const std::vector<std::string> kWindows = {"win32"};

using R = ChoiceReason;

const ChoiceCase kCases[] = {
    // With only X11 built: X11 as ever, whatever the desktop; nothing asks the display.
    {"x11 only, X session", kX11Only, "", "", "", true, {"x11", R::NoWaylandSession, 0}, false},
    {"x11 only, no display", kX11Only, "", "", "", false, {"x11", R::NoWaylandSession, 0}, false},
    {"x11 only, Wayland",
     kX11Only,
     "",
     "",
     "wayland-0",
     true,
     {"x11", R::WaylandWithoutEvdev, 0},
     false},
    {"x11 only, evdev asked for",
     kX11Only,
     "",
     "evdev",
     "",
     true,
     {"evdev", R::Requested, kBackendNotBuilt},
     false},
    {"x11 only, evdev selected",
     kX11Only,
     "evdev",
     "",
     "",
     true,
     {"evdev", R::Selected, kBackendNotBuilt},
     false},
    {"x11 only, x11 asked for",
     kX11Only,
     "",
     "x11",
     "wayland-0",
     true,
     {"x11", R::Requested, 0},
     false},
    {"an unknown name is no fallback",
     kX11Only,
     "",
     "wayland",
     "",
     true,
     {"wayland", R::Requested, kUnknownBackend},
     false},
    {"names are spelt as they are",
     kX11Only,
     "",
     "X11",
     "",
     true,
     {"X11", R::Requested, kUnknownBackend},
     false},
    // Both built: the desktop decides unless a name is asked for.
    {"both, Wayland", kLinux, "", "", "wayland-0", true, {"evdev", R::WaylandSession, 0}, false},
    {"both, X session", kLinux, "", "", "", true, {"x11", R::XDisplay, 0}, true},
    {"both, no display (a console)", kLinux, "", "", "", false, {"evdev", R::NoXDisplay, 0}, true},
    {"both, x11 asked for under Wayland",
     kLinux,
     "",
     "x11",
     "wayland-0",
     false,
     {"x11", R::Requested, 0},
     false},
    {"both, evdev asked for on X",
     kLinux,
     "",
     "evdev",
     "",
     true,
     {"evdev", R::Requested, 0},
     false},
    {"the program's selection before the environment",
     kLinux,
     "x11",
     "evdev",
     "wayland-0",
     true,
     {"x11", R::Selected, 0},
     false},
    {"an unknown selection before a good environment",
     kLinux,
     "frob",
     "x11",
     "",
     true,
     {"frob", R::Selected, kUnknownBackend},
     false},
    // Windows: its one backend; the Linux ones are not built there.
    {"windows", kWindows, "", "", "", false, {"win32", R::OnlyBackend, 0}, false},
    {"windows, Wayland variable set",
     kWindows,
     "",
     "",
     "wayland-0",
     true,
     {"win32", R::OnlyBackend, 0},
     false},
    {"windows, x11 asked for",
     kWindows,
     "",
     "x11",
     "",
     true,
     {"x11", R::Requested, kBackendNotBuilt},
     false},
    {"windows, win32 selected", kWindows, "win32", "", "", false, {"win32", R::Selected, 0}, false},
    {"linux, win32 asked for",
     kLinux,
     "",
     "win32",
     "",
     true,
     {"win32", R::Requested, kBackendNotBuilt},
     false},
};

TEST(BackendChoice, Table) {
    for (const ChoiceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        int probes = 0;
        BackendRequest request;
        request.selected = c.selected;
        request.requested = c.requested;
        request.waylandDisplay = c.waylandDisplay;
        request.xDisplayOpens = [&] {
            ++probes;
            return c.xDisplayOpens;
        };
        EXPECT_EQ(ChooseBackend(request, c.built), c.expected);
        EXPECT_EQ(probes, c.probes ? 1 : 0);
    }
}

// A build with evdev but no X11 never needs a display.
TEST(BackendChoice, EvdevAloneIsChosenWithoutAskingForADisplay) {
    BackendRequest request;
    request.xDisplayOpens = [] {
        ADD_FAILURE() << "asked for the display";
        return true;
    };
    EXPECT_EQ(ChooseBackend(request, {"evdev"}), (BackendChoice{"evdev", R::OnlyBackend, 0}));
}

TEST(BackendChoice, ReasonsNameWhatChoseThem) {
    BackendRequest request;
    request.requested = "evdev";
    request.waylandDisplay = "wayland-1";
    request.xDisplay = ":3";
    EXPECT_EQ(ReasonText({"evdev", R::Requested, 0}, request), "OLVANE_BACKEND=evdev");
    EXPECT_EQ(ReasonText({"x11", R::WaylandWithoutEvdev, 0}, request),
              "a Wayland session runs (WAYLAND_DISPLAY is 'wayland-1'), but this build has no "
              "evdev backend");
    EXPECT_EQ(ReasonText({"evdev", R::NoXDisplay, 0}, request),
              "no X display can be opened (DISPLAY is ':3')");
    request.xDisplay.clear();
    EXPECT_EQ(ReasonText({"evdev", R::NoXDisplay, 0}, request),
              "no X display can be opened (DISPLAY is not set)");
    EXPECT_EQ(ReasonText({"x11", R::NoWaylandSession, 0}, request),
              "no Wayland session (WAYLAND_DISPLAY is not set)");
}

}  // namespace
}  // namespace olvane
