#pragma once
// Messages of olvane-cli on stderr, each one line starting "olvane-cli: ".

#include <cstdint>
#include <string>
#include <string_view>

namespace olvane::cli {

// What follows "the recording could not start" for a code that a session's
// start returned: the table's text for the library's own codes (": This build
// of Olvane has no input backend..."), the number for a system's
// (" (system error 1167)").
std::string WhyNotStarted(std::int32_t code);

// Prints "olvane-cli: message" and returns kExitError.
int Fail(std::string_view message);
// Prints "olvane-cli: warning: message".
void Warn(std::string_view message);
// Prints "olvane-cli: message", then where to find the verb's help (the
// program's when verb is empty), and returns kExitUsage.
int UsageError(std::string_view verb, std::string_view message);

}  // namespace olvane::cli
