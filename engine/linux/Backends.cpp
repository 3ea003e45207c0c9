// The backends of the Linux build, each from its own folder of engine/. Adding
// one is its folder, its line here and its name in OLVANE_BACKENDS
// (cmake/Platform.cmake); BackendChoice already knows when to choose evdev.

#include <cstdlib>
#include <iterator>

#include "Backend.h"
#include "EvdevBackend.h"
#include "X11Backend.h"

namespace olvane {

const BackendFamily& CompiledBackends() {
    static const BackendEntry entries[] = {
        x11::X11BackendEntry(),
        evdev::EvdevBackendEntry(),
    };
    static const BackendFamily family{
        entries, std::size(entries),
        [](const char* name) -> const char* { return std::getenv(name); }};
    return family;
}

}  // namespace olvane
