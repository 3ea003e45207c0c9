#pragma once
// The requests for information that a command line can make instead of naming a
// macro file: both programs answer them without loading or saving any setting.

#include <string>

namespace olvane {

enum class InfoRequest { None, Usage, Version };

// What the word in the file name's place asks for: "--help" and "-h" the usage,
// "--version" the version; anything else (a file name) nothing. A file that is
// really called so is named with a path, as in ./-h.
InfoRequest InfoRequestOf(const std::string& commandLineText);

// The text that answers a request: the usage lists the grammar and every switch
// after a line with the program's name and version; the version is that line.
// Empty for InfoRequest::None.
std::string InfoText(InfoRequest request);

}  // namespace olvane
