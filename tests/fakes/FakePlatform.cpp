// Stands in for the family's list of backends: the sessions of a build that
// links this file reach the fake system through its one backend, "fake", and
// the selector reads an environment of the fake's own, which is empty, so
// that nothing of the shell the tests run in (OLVANE_BACKEND, DISPLAY) steers
// them.

#include <iterator>

#include "Backend.h"
#include "FakeEventLoop.h"
#include "FakeSystem.h"

namespace olvane {
namespace {

// Work that a test posts to the fake's event loop is done from inside the
// program's own event loop, as the X11 layer does its work.
class FakeBackend final : public Backend {
public:
    Platform& SessionPlatform() override { return platform_; }
    int EventFd() override { return fake::EventLoop().Fd(); }
    void Dispatch() override { fake::EventLoop().Dispatch(); }
    bool EndsSessionsAtExit() const override { return false; }

private:
    Platform platform_{fake::System(), fake::System(), fake::System()};
};

Backend& Made() {
    static FakeBackend backend;
    return backend;
}

BackendProblem Problem() {
    return {};
}

BackendAbilities Abilities(const DesktopFacts&) {
    return {"records and plays the fake system that the tests drive",
            "reach any keyboard or mouse of the machine"};
}

}  // namespace

const BackendFamily& CompiledBackends() {
    static const BackendEntry entries[] = {
        // The fake system's keys hold nothing after a process: nothing to undo.
        {"fake", &Made, &Problem, &Abilities, nullptr},
    };
    static const BackendFamily family{entries, std::size(entries),
                                      [](const char*) -> const char* { return nullptr; }};
    return family;
}

}  // namespace olvane
