#pragma once
// A failed system call of a Linux backend (X11, evdev) as a result code of the
// library: the Windows code that the program has a text for (see
// platform/ErrorCodes.h), not the errno itself, whose numbers mean other
// things there.

#include <cstdint>

namespace olvane {

// The code for errno value `error`: too many descriptors, no memory, an invalid
// argument, no permission, or else a device that does not work.
std::uint32_t ErrorFromErrno(int error);

}  // namespace olvane
