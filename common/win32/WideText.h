#pragma once
// Text crosses into the system's wide (UTF-16) functions and back here. Names
// and texts travel through the program and the library as UTF-8; the system's
// 8-bit functions would read them in the ANSI code page and lose every
// character outside it.

#include <string>
#include <string_view>

namespace olvane {

// UTF-8 to UTF-16. Bytes that are not valid UTF-8 are read in the ANSI code
// page instead, as the 8-bit functions read them, so that a caller that still
// passes names in that code page keeps reaching the same files.
std::wstring WideFromUtf8(std::string_view text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace olvane
