#pragma once
// What both programs answer from the command line alone, before any window and
// without loading or saving any setting: the requests for information that it
// can make instead of naming a macro file, and its refusal.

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

// The message that refuses a command line with switches the program does not
// know, naming each as typed; empty when every switch is known. Such a
// command line starts nothing: the programs show the message and end with 2.
std::string CommandLineRefusal(const std::string& commandLineText);

}  // namespace olvane
