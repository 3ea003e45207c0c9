// Which window-system plugin the program asks Qt for: XWayland's X display in
// a Wayland session that has one, and never over the user's own choice.

#include <gtest/gtest.h>

#include "QtPlatformChoice.h"

namespace olvane {
namespace {

TEST(QtPlatformChoice, XcbUnderAWaylandSessionWithAnXDisplayUnlessTheUserChose) {
    const struct {
        const char* wayland;
        const char* x;
        const char* qpa;
        const char* asked;
    } cases[] = {
        {"wayland-0", ":0", nullptr, "xcb"},
        {"wayland-0", ":0", "", "xcb"},
        {"wayland-0", ":0", "wayland", ""},  // the user's choice
        {"wayland-0", ":0", "offscreen", ""},
        {"wayland-0", nullptr, nullptr, ""},  // no XWayland: Qt's own choice
        {"wayland-0", "", nullptr, ""},
        {nullptr, ":0", nullptr, ""},  // an X session
        {"", ":0", nullptr, ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.wayland ? c.wayland : "(unset)") << " " << (c.x ? c.x : "(unset)") << " "
                     << (c.qpa ? c.qpa : "(unset)"));
        EXPECT_EQ(QtPlatformToAskFor(c.wayland, c.x, c.qpa), c.asked);
    }
}

}  // namespace
}  // namespace olvane
