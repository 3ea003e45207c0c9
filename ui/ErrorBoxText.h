#pragma once

#include <cstdint>
#include <string>

#include "platform/SystemErrorText.h"

namespace olvane {

// The text of the main window's error box for a result of the library, never
// empty: the library's own codes (a file that is no macro file, say) name the
// file from the table of results; a system code takes the system's text, or the
// table's where the system has none, or a sentence with its number.
std::string ErrorBoxText(SystemErrorText& system, std::int32_t code, const std::string& fileName);

}  // namespace olvane
