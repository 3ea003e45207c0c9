#pragma once
// Which input backend the library's sessions use in this process, as the
// library itself says (OlvaneDescribeBackend): what a program asks before it
// watches the input itself (its hot keys, what is held), so that it reads
// where its sessions read.

#include <string>
#include <string_view>

namespace olvane {

// "x11", "evdev" or "win32": the backend the sessions use, or would use if
// one started now; the name asked for where the build has no such backend.
// Asking chooses nothing (it may open an X display and close it again).
std::string LibraryBackend();

// The value of a "key: value" line of the library's description; empty when
// it has no such line.
std::string DescriptionValue(std::string_view description, std::string_view key);

}  // namespace olvane
