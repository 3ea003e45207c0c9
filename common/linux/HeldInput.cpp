// On Linux, what is held is asked where the process's sessions read the
// input: of the X server on the X11 backend, of the devices on evdev.

#include "HeldInput.h"

#include "HeldInputFor.h"
#include "LibraryBackend.h"
#include "evdev/EvdevHeldInput.h"
#include "x11/X11HeldInput.h"

namespace olvane {

std::unique_ptr<HeldInput> OpenHeldInputFor(std::string_view backend) {
    if (backend == "evdev") {
        return OpenEvdevHeldInput();
    }
    return OpenX11HeldInput();
}

std::unique_ptr<HeldInput> HeldInput::Open() {
    return OpenHeldInputFor(LibraryBackend());
}

}  // namespace olvane
