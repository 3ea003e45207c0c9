#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace olvane {
namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsQuote(char c) {
    return c == '"';
}

enum class Effect { Playback, Record, IgnoreMouse, AtRecordedSpeed, AddToRecordedTime };

struct Switch {
    std::string_view word;
    Effect effect;
    bool value;  // what the flag becomes; the two mode words need none
};

constexpr std::array<Switch, 11> kSwitches{{
    {"playback", Effect::Playback, true},
    {"record", Effect::Record, true},
    {"ignoremouse", Effect::IgnoreMouse, true},
    {"ignoremouse:yes", Effect::IgnoreMouse, true},
    {"ignoremouse:no", Effect::IgnoreMouse, false},
    {"playbackatrecordedspeed", Effect::AtRecordedSpeed, true},
    {"playbackatrecordedspeed:yes", Effect::AtRecordedSpeed, true},
    {"playbackatrecordedspeed:no", Effect::AtRecordedSpeed, false},
    {"addtorecordedtime", Effect::AddToRecordedTime, true},
    {"addtorecordedtime:yes", Effect::AddToRecordedTime, true},
    {"addtorecordedtime:no", Effect::AddToRecordedTime, false},
}};

}  // namespace

CommandLine::CommandLine(std::string commandText) : text(std::move(commandText)) {}

bool CommandLine::NextToken(std::string& token) {
    while (position_ < text.size() && IsWhiteSpace(text[position_])) {
        ++position_;
    }
    if (position_ == text.size()) {
        return false;
    }
    const std::size_t start = position_;
    while (position_ < text.size() && !IsWhiteSpace(text[position_])) {
        ++position_;
    }
    token.assign(text, start, position_ - start);
    return true;
}

std::string CommandLine::ReadFileName() {
    std::string token;
    if (!NextToken(token)) {
        return {};
    }
    if (!IsQuote(token.front())) {
        return token;
    }
    // A lone quote both opens and closes: an empty name.
    if (token.size() == 1 || IsQuote(token.back())) {
        return token.size() == 1 ? std::string() : token.substr(1, token.size() - 2);
    }
    std::string name = token.substr(1);
    while (NextToken(token)) {
        name += ' ';
        name += token;
        if (IsQuote(token.back())) {
            name.pop_back();
            return name;
        }
    }
    return {};  // never closed
}

bool CommandLine::IsKeyWord(std::string_view key, std::string_view word) {
    return word.size() > key.size() && word.substr(0, key.size()) == key && word[key.size()] == ':';
}

std::int32_t CommandLine::ReadKeyValue(std::string_view key, std::string_view word) {
    if (!IsKeyWord(key, word)) {
        return -1;
    }
    std::string_view rest = word.substr(key.size() + 1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // The magnitude saturates one above INT32_MAX, which is exactly INT32_MIN's.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        if (!IsDigit(c)) {
            break;
        }
        magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

void CommandLine::Parse(bool& ignoreMouse, PlaybackOptions& playback) {
    fileName = ReadFileName();
    std::string token;
    while (NextToken(token)) {
        // Whatever the switch character is (slash, dash, anything), it goes.
        const std::string_view word = std::string_view(token).substr(1);
        if (const std::int32_t interval = ReadKeyValue("playbacktimeinterval", word);
            interval != -1) {
            playback.intervalMs = static_cast<std::uint32_t>(interval);
        }
        if (const std::int32_t repeat = ReadKeyValue("repeat", word); repeat != -1) {
            playback.repeatCount = static_cast<std::uint32_t>(repeat);
        }
        bool known = IsKeyWord("playbacktimeinterval", word) || IsKeyWord("repeat", word);
        for (const Switch& candidate : kSwitches) {
            if (candidate.word != word) {
                continue;
            }
            known = true;
            switch (candidate.effect) {
                case Effect::Playback:
                    mode = LaunchPlayback;
                    break;
                case Effect::Record:
                    mode = LaunchRecord;
                    break;
                case Effect::IgnoreMouse:
                    ignoreMouse = candidate.value;
                    break;
                case Effect::AtRecordedSpeed:
                    playback.atRecordedSpeed = candidate.value;
                    break;
                case Effect::AddToRecordedTime:
                    playback.addToRecordedTime = candidate.value;
                    break;
            }
        }
        // Passed over, a misspelt /record would start a playback into
        // whatever window has the focus.
        if (!known) {
            unknownSwitches.push_back(token);
        }
    }
}

}  // namespace olvane
