#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace olvane {

// GetDlgItemInt's signed conversion of an edit box's text. Accepts blanks and
// tabs before and after, one optional "-", then decimal digits whose value fits a
// signed 32-bit integer. Rejects (nullopt) empty text, text without digits, a
// "+" sign, any other character before, between or after the digits, and values
// outside the 32-bit range.
std::optional<std::int32_t> ParseSignedDlgItemInt(std::string_view text);

}  // namespace olvane
