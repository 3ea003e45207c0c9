#pragma once
// A failed system call of the X11 layer as a result code of the library: the
// Windows code that the program has a text for (see platform/ErrorCodes.h),
// not the errno itself, whose numbers mean other things there.

#include <cstdint>

namespace olvane::x11 {

// The code for errno value `error`: too many descriptors, no memory, an invalid
// argument, no permission, or else a device that does not work.
std::uint32_t ErrorFromErrno(int error);

}  // namespace olvane::x11
