#pragma once

#include <cstdint>
#include <string>

namespace olvane::win32 {

// The system's message text for an error code (FormatMessageA, default
// language search order); empty when the system has none for it.
std::string SystemErrorText(std::int32_t code);

}  // namespace olvane::win32
