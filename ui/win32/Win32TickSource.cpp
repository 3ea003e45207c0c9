#include "Win32TickSource.h"

#include <windows.h>

namespace olvane::win32 {

std::uint32_t Win32TickSource::Now() {
    return GetTickCount();
}

}  // namespace olvane::win32
