#pragma once

#include "HotkeyService.h"

namespace olvane {

// Hot keys whose events come on a descriptor that the program's event loop
// watches (Linux: the X server's connection, or the input devices).
class DescriptorHotkeys : public HotkeyService {
public:
    // Readable when Dispatch has something to do; -1 when there is nothing to
    // watch (any more: a descriptor found dead is given up).
    virtual int EventFd() const = 0;
    // Takes in what is there, never blocking; fired hot keys come back
    // through the callback the service was made with, after it has read
    // everything, so the callback may register again or run a modal loop.
    virtual void Dispatch() = 0;
};

}  // namespace olvane
