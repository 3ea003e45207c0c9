// The process's choice of backend over a family of two stand-ins, "x11" and
// "evdev", with an environment of the test's own: nothing is made before the
// first use, the choice is made once, a selection counts only before it, and a
// name the build lacks gives a backend on which every start fails with its code.

#include "BackendSelector.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakeSystem.h"
#include "ResultCodes.h"
#include "UnavailableBackend.h"

namespace olvane {
namespace {

std::map<std::string, std::string> environment;
int madeX11 = 0;
int madeEvdev = 0;
bool xDisplayOpens = true;

const char* Environment(const char* name) {
    const auto found = environment.find(name);
    return found != environment.end() ? found->second.c_str() : nullptr;
}

class StandIn final : public Backend {
public:
    explicit StandIn(int fd) : fd_(fd) {}
    Platform& SessionPlatform() override { return platform_; }
    int EventFd() override { return fd_; }
    void Dispatch() override {}
    bool EndsSessionsAtExit() const override { return false; }

private:
    int fd_;
    Platform platform_{fake::System(), fake::System(), fake::System()};
};

Backend& MakeX11() {
    ++madeX11;
    static StandIn backend(11);
    return backend;
}
Backend& MakeEvdev() {
    ++madeEvdev;
    static StandIn backend(12);
    return backend;
}
BackendProblem X11Problem() {
    return xDisplayOpens ? BackendProblem{}
                         : BackendProblem{kErrorDeviceNotConnected, "no display"};
}
BackendProblem NoProblem() {
    return {};
}
BackendAbilities X11Abilities(const DesktopFacts& facts) {
    return {"X clients of " + facts.xDisplay,
            facts.waylandDisplay.empty() ? "other displays" : "native Wayland programs"};
}
BackendAbilities EvdevAbilities(const DesktopFacts&) {
    return {"every device", "nothing it cannot"};
}

const BackendEntry kEntries[] = {
    {"x11", &MakeX11, &X11Problem, &X11Abilities, nullptr},
    {"evdev", &MakeEvdev, &NoProblem, &EvdevAbilities, nullptr},
};
const BackendFamily kBoth{kEntries, 2, &Environment};
const BackendFamily kX11Only{kEntries, 1, &Environment};

class BackendSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.clear();
        madeX11 = 0;
        madeEvdev = 0;
        xDisplayOpens = true;
    }
};

TEST_F(BackendSelectorTest, TheBackendIsMadeOnceAtTheFirstUse) {
    BackendSelector selector(kBoth);
    std::int32_t code = -1;
    selector.Describe(code);
    EXPECT_EQ(madeX11 + madeEvdev, 0);
    EXPECT_FALSE(selector.InUse());
    EXPECT_EQ(selector.Active().EventFd(), 11);
    // The desktop changing afterwards changes nothing.
    environment["WAYLAND_DISPLAY"] = "wayland-0";
    EXPECT_EQ(selector.Active().EventFd(), 11);
    EXPECT_EQ(madeX11, 1);
    EXPECT_EQ(madeEvdev, 0);
    EXPECT_TRUE(selector.InUse());
}

TEST_F(BackendSelectorTest, TheEnvironmentIsReadAtTheFirstUse) {
    BackendSelector selector(kBoth);
    environment["OLVANE_BACKEND"] = "evdev";
    EXPECT_EQ(selector.Active().EventFd(), 12);
}

TEST_F(BackendSelectorTest, ASelectionBeforeTheFirstUseWinsOverTheEnvironment) {
    BackendSelector selector(kBoth);
    environment["OLVANE_BACKEND"] = "x11";
    EXPECT_EQ(selector.Select("evdev"), 0);
    // A name it cannot have changes nothing of the selection made.
    EXPECT_EQ(selector.Select("frob"), kUnknownBackend);
    EXPECT_EQ(selector.Select("win32"), kBackendNotBuilt);
    EXPECT_EQ(selector.Active().EventFd(), 12);
    EXPECT_EQ(madeX11, 0);
}

TEST_F(BackendSelectorTest, NoNameReturnsToTheEnvironmentsChoice) {
    BackendSelector selector(kBoth);
    environment["OLVANE_BACKEND"] = "x11";
    EXPECT_EQ(selector.Select("evdev"), 0);
    EXPECT_EQ(selector.Select(nullptr), 0);
    EXPECT_EQ(selector.Active().EventFd(), 11);
}

TEST_F(BackendSelectorTest, OnceInUseOnlyTheBackendInUseCanBeSelected) {
    BackendSelector selector(kBoth);
    selector.Active();
    EXPECT_EQ(selector.Select("x11"), 0);
    EXPECT_EQ(selector.Select("evdev"), kBackendInUse);
    EXPECT_EQ(selector.Select(""), kBackendInUse);
    EXPECT_EQ(selector.Select("frob"), kBackendInUse);
    EXPECT_EQ(selector.Active().EventFd(), 11);
}

// OLVANE_BACKEND=evdev in a build with X11 alone: no fallback to X11, and
// every session start fails with the error, as a start fails on a system
// without the input its backend needs.
TEST_F(BackendSelectorTest, ANameTheBuildLacksFailsEveryStartWithItsCode) {
    BackendSelector selector(kX11Only);
    environment["OLVANE_BACKEND"] = "evdev";
    Backend& backend = selector.Active();
    Hooks& hooks = backend.SessionPlatform().hooks;
    EXPECT_EQ(hooks.InstallHook(HookType::JournalRecord, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(static_cast<std::int32_t>(hooks.LastError()), kBackendNotBuilt);
    EXPECT_EQ(hooks.InstallHook(HookType::GetMsg, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(backend.EventFd(), -1);
    EXPECT_EQ(madeX11 + madeEvdev, 0);
    EXPECT_EQ(selector.Select("evdev"), kBackendInUse);
}

TEST_F(BackendSelectorTest, TheDescriptionSaysWhichWhyAndWhatItCanDo) {
    struct Case {
        const char* name;
        const BackendFamily& family;
        std::map<std::string, std::string> environment;
        bool xDisplayOpens;
        std::int32_t code;
        std::string text;
    };
    const Case cases[] = {
        {"an X session, X11 alone",
         kX11Only,
         {{"DISPLAY", ":1"}},
         true,
         0,
         "backend: x11\nchosen: no Wayland session (WAYLAND_DISPLAY is not set)\nready: yes\n"
         "can: X clients of :1\ncannot: other displays\n"},
        {"under Wayland, X11 alone",
         kX11Only,
         {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         true,
         0,
         "backend: x11\nchosen: a Wayland session runs (WAYLAND_DISPLAY is 'wayland-0'), but this "
         "build has no evdev backend\nready: yes\ncan: X clients of :0\n"
         "cannot: native Wayland programs\n"},
        {"no display, X11 alone",
         kX11Only,
         {},
         false,
         static_cast<std::int32_t>(kErrorDeviceNotConnected),
         "backend: x11\nchosen: no Wayland session (WAYLAND_DISPLAY is not set)\n"
         "ready: no: no display\ncan: X clients of \ncannot: other displays\n"},
        {"evdev asked for, X11 alone",
         kX11Only,
         {{"OLVANE_BACKEND", "evdev"}},
         true,
         kBackendNotBuilt,
         "backend: evdev\nchosen: OLVANE_BACKEND=evdev\nready: no: " +
             ResultText(kBackendNotBuilt, {}) + "\n"},
        {"under Wayland, both",
         kBoth,
         {{"WAYLAND_DISPLAY", "wayland-0"}},
         true,
         0,
         "backend: evdev\nchosen: a Wayland session runs (WAYLAND_DISPLAY is 'wayland-0')\n"
         "ready: yes\ncan: every device\ncannot: nothing it cannot\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment = c.environment;
        xDisplayOpens = c.xDisplayOpens;
        BackendSelector selector(c.family);
        std::int32_t code = -1;
        EXPECT_EQ(selector.Describe(code), c.text);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(madeX11 + madeEvdev, 0);
    }
}

TEST_F(BackendSelectorTest, TheDescriptionOfTheBackendInUseSaysSo) {
    BackendSelector selector(kBoth);
    environment["DISPLAY"] = ":1";
    selector.Active();
    // What chose it stays what the description gives.
    environment["WAYLAND_DISPLAY"] = "wayland-0";
    xDisplayOpens = false;
    std::int32_t code = -1;
    EXPECT_EQ(selector.Describe(code),
              "backend: x11\nchosen: no Wayland session, and the X display opens (DISPLAY is "
              "':1')\nready: yes (in use)\ncan: X clients of :1\ncannot: other displays\n");
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace olvane
