#pragma once

#include <string>

namespace olvane::win32 {

// What follows the program's own name on a Windows command line, as the
// program is meant to see it: the name is skipped by the system's rules (a
// double quote toggles quoting, a blank or tab outside quotes ends the name),
// then the blanks and tabs after it. Everything else is kept verbatim.
std::string TextAfterProgramName(const char* commandLine);

}  // namespace olvane::win32
