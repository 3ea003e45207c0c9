// Hostile command lines: the parser never fails, a file name never holds
// white space other than single blanks, and a name that the joining rule can
// carry comes through from an argument list unchanged.
#include <cstdint>
#include <string>
#include <vector>

#include "ArgumentList.h"
#include "CommandLine.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

constexpr const char* kOtherWhiteSpace = "\t\n\v\f\r";

olvane::CommandLine Parse(const std::string& text) {
    bool ignoreMouse = false;
    olvane::PlaybackOptions playback{true, false, 7, 9};
    olvane::CommandLine commandLine(text);
    commandLine.Parse(ignoreMouse, playback);
    Require(commandLine.mode == olvane::LaunchRecord || commandLine.mode == olvane::LaunchPlayback);
    return commandLine;
}

// What the joining promises to carry whole: no white space but single blanks
// between other characters, and no double quote right before a blank.
bool Carried(const std::string& name) {
    return name.find_first_of(kOtherWhiteSpace) == std::string::npos &&
           name.find("  ") == std::string::npos && name.find("\" ") == std::string::npos &&
           (name.empty() || (name.front() != ' ' && name.back() != ' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const olvane::CommandLine direct = Parse(text);
    Require(direct.fileName.size() <= text.size());
    Require(direct.fileName.find_first_of(kOtherWhiteSpace) == std::string::npos);
    Require(direct.fileName.find("  ") == std::string::npos);

    // The same bytes as an argument list, split where a shell could not pass a byte.
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            arguments.emplace_back(text, start, i - start);
            start = i + 1;
        }
    }
    const olvane::CommandLine joined = Parse(olvane::JoinArguments(arguments));
    if (Carried(arguments.front())) {
        Require(joined.fileName == arguments.front());
    }
    return 0;
}
