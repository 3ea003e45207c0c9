#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PlaybackOptions.h"

namespace olvane {

enum LaunchMode : int { LaunchRecord = 0, LaunchPlayback = 1 };

// The program's command-line text: a macro file name, possibly quoted, then
// switches that override loaded settings for one launch. Parsed once.
class CommandLine {
public:
    explicit CommandLine(std::string text);

    void Parse(bool& ignoreMouse, PlaybackOptions& playback);

    LaunchMode mode = LaunchPlayback;
    std::string text;
    std::string fileName;
    // The switches, as typed, whose word is neither one of the table's nor a
    // key with its colon; filled by Parse. The program refuses to start with any.
    std::vector<std::string> unknownSwitches;

    // The file name: the first token, or a double-quoted run of tokens.
    std::string ReadFileName();
    // The number after "key:" at the start of word, saturated to 32 bits; -1
    // when the word does not start with the key and its colon.
    static std::int32_t ReadKeyValue(std::string_view key, std::string_view word);

private:
    // Whether word begins with key and a colon: the key's switch, whatever its number.
    static bool IsKeyWord(std::string_view key, std::string_view word);
    // The next token, or false when none is left.
    bool NextToken(std::string& token);
    std::size_t position_ = 0;
};

}  // namespace olvane
