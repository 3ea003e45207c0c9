#pragma once

#include "platform/TickSource.h"

namespace olvane::win32 {

// GetTickCount: milliseconds since the system started, wrapping at 2^32.
class Win32TickSource final : public TickSource {
public:
    std::uint32_t Now() override;
};

}  // namespace olvane::win32
