#include "ArgumentList.h"

namespace olvane {
namespace {

bool NeedsQuotes(const std::string& argument) {
    // A leading quote would otherwise open a quoted name that no argument closes.
    return argument.empty() || argument.front() == '"' ||
           argument.find_first_of(" \t\n\v\f\r") != std::string::npos;
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty()) {
            text += ' ';
        }
        if (NeedsQuotes(argument)) {
            text += '"' + argument + '"';
        } else {
            text += argument;
        }
    }
    return text;
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return JoinArguments(arguments);
}

}  // namespace olvane
