#pragma once
// Numbers as a person types them on a command line or in a text macro: plain
// decimal digits, no locale, no leading "+" unless stated, nothing after.

#include <cstdint>
#include <optional>
#include <string_view>

namespace olvane::cli {

// "0.5", "2", "-3.25" (no exponents, no hex); none for anything else.
std::optional<double> ParseDecimal(std::string_view text);
// An optional '-' then decimal digits; none when out of the 64-bit range.
std::optional<std::int64_t> ParseInteger(std::string_view text);

}  // namespace olvane::cli
