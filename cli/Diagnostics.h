#pragma once
// Messages of olvane-cli on stderr, each one line starting "olvane-cli: ".

#include <cstdint>
#include <string>
#include <string_view>

namespace olvane::cli {

// Prints "olvane-cli: message" and returns kExitError.
int Fail(std::string_view message);
// Prints "olvane-cli: warning: message".
void Warn(std::string_view message);
// Prints "olvane-cli: message", then where to find the verb's help (the
// program's when verb is empty), and returns kExitUsage.
int UsageError(std::string_view verb, std::string_view message);

}  // namespace olvane::cli
