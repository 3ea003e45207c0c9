#pragma once
// Which keys and mouse buttons are physically down: what a program asks before
// it plays or records, so that it starts from a keyboard at rest.

#include <memory>

namespace olvane {

// Which keys and mouse buttons are physically down, asked of the system afresh at each call.
class HeldInput {
public:
    // Asked where the library's sessions read the input in this process (on
    // Linux the X server, or the devices under the evdev backend); null when
    // the system cannot be asked (no X display for X11).
    static std::unique_ptr<HeldInput> Open();
    virtual ~HeldInput() = default;
    virtual bool AnyDown() = 0;  // true while any key or mouse button is down
};

}  // namespace olvane
