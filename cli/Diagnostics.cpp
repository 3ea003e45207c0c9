#include "Diagnostics.h"

#include <cstdio>
#include <string>

#include "ExitStatus.h"

namespace olvane::cli {
namespace {

void PrintLine(std::string_view prefix, std::string_view message) {
    std::string line = "olvane-cli: ";
    line += prefix;
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

int Fail(std::string_view message) {
    PrintLine("", message);
    return kExitError;
}

void Warn(std::string_view message) {
    PrintLine("warning: ", message);
}

int UsageError(std::string_view verb, std::string_view message) {
    PrintLine("", message);
    std::string hint = "Try 'olvane-cli ";
    if (!verb.empty()) {
        hint += verb;
        hint += ' ';
    }
    hint += "--help' for more information.\n";
    std::fwrite(hint.data(), 1, hint.size(), stderr);
    std::fflush(stderr);
    return kExitUsage;
}

}  // namespace olvane::cli
