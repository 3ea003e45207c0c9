#pragma once
// Messages of olvane-cli on stderr, each one line starting "olvane-cli: ".

#include <cstdint>
#include <string>
#include <string_view>

#include "ResultCodes.h"

namespace olvane::cli {

// What follows "the recording could not start" for a code that a session's
// start returned, from the table of start failures for the backend in use
// (": no X display: DISPLAY is not set", ": the X server has no RECORD
// extension"), else the table of results (": This build of Olvane has no
// input backend..."), else the number.
std::string WhyNotStarted(std::int32_t code, StartingSession session);

// Prints "olvane-cli: message" and returns kExitError.
int Fail(std::string_view message);
// Prints "olvane-cli: warning: message".
void Warn(std::string_view message);
// Prints "olvane-cli: message", then where to find the verb's help (the
// program's when verb is empty), and returns kExitUsage.
int UsageError(std::string_view verb, std::string_view message);

}  // namespace olvane::cli
