// The shell-script half of ForeignFormats.h.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "ForeignFormats.h"
#include "KeyNames.h"
#include "MacroEdits.h"
#include "ModifierState.h"
#include "NumberText.h"
#include "PlayedInput.h"
#include "TextFormSyntax.h"
#include "TextLines.h"
#include "Words.h"

namespace olvane::cli {
namespace {

constexpr const char* kTool = "xdotool";

// The longest gap a record's time can carry forward (2^31 - 1 ms); the writer
// never waits longer.
constexpr std::int64_t kMaxSleepMs = 0x7FFFFFFF;

void Command(std::string& out, const std::string& arguments) {
    out += kTool;
    out += ' ';
    out += arguments;
    out += '\n';
}

}  // namespace

std::string WriteInputScript(const Macro& events, ConversionReport& report) {
    std::string out =
        "#!/bin/sh\n"
        "# Written by olvane-cli convert: plays the macro into the focused window.\n"
        "set -e\n";
    std::optional<std::pair<std::int32_t, std::int32_t>> pointer;
    std::uint32_t previous = events.empty() ? 0 : events.front().time;
    for (const OlvaneEventMsg& event : events) {
        const auto gap = static_cast<std::int32_t>(event.time - previous);
        previous = event.time;
        if (gap > 0) {
            char sleep[40];
            std::snprintf(sleep, sizeof sleep, "sleep %d.%03d\n", gap / 1000, gap % 1000);
            out += sleep;
        }
        if (const char* leftOut = LeftOutAs(event.message)) {
            report.Note(leftOut);
            continue;
        }
        if (IsKeyMessage(event.message)) {
            const KeyName* key =
                NameOfKey(static_cast<std::uint8_t>(event.paramL & 0xFF),
                          keys::ScanCode{static_cast<std::uint8_t>((event.paramL >> 8) & 0xFF),
                                         (event.paramH & text::kExtendedFlag) != 0});
            if (key == nullptr || key->keysym.empty()) {
                report.Note("key without an X keysym name (left out)");
                continue;
            }
            Command(out, std::string(IsKeyDownMessage(event.message) ? "keydown " : "keyup ") +
                             std::string(key->keysym));
            continue;
        }
        const std::pair<std::int32_t, std::int32_t> at{static_cast<std::int32_t>(event.paramL),
                                                       static_cast<std::int32_t>(event.paramH)};
        if (event.message == kWmMouseMove || pointer != at) {
            Command(out, "mousemove " + std::to_string(at.first) + " " + std::to_string(at.second));
            pointer = at;
        }
        if (event.message == kWmMouseMove) {
            continue;
        }
        if (const std::optional<PlayedWheel> wheel = WheelOf(event)) {
            NoteWheel(*wheel, report);
            Command(out,
                    "click " +
                        (wheel->notches > 1 ? "--repeat " + std::to_string(wheel->notches) + " "
                                            : std::string()) +
                        std::to_string(wheel->xButton));
        } else if (const std::optional<PlayedButton> button = ButtonOf(event)) {
            if (button->action == ButtonAction::DoubleClick) {
                report.Note("double-click record (written as a press, as played)");
            }
            Command(out, (button->action == ButtonAction::Up ? "mouseup " : "mousedown ") +
                             std::to_string(button->xButton));
        } else {
            report.Note("record of a message that is no input (left out)");
        }
    }
    return out;
}

namespace {

// Seconds as digits with up to three decimals ("1", "0.25", "1.500"), in
// milliseconds; none for any other text and for figures of more than 12 digits.
std::optional<std::int64_t> Milliseconds(std::string_view text) {
    std::int64_t ms = 0;
    int decimals = -1;  // -1 before the point
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && decimals < 0 && digits) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || decimals == 3 || ms > 100'000'000'000) {
            return std::nullopt;
        }
        ms = ms * 10 + (c - '0');
        digits = true;
        decimals += decimals >= 0 ? 1 : 0;
    }
    if (!digits || decimals == 0) {
        return std::nullopt;
    }
    for (int scale = std::max(decimals, 0); scale < 3; ++scale) {
        ms *= 10;
    }
    return ms;
}

struct Pointer {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One line of a script as WriteInputScript writes it, and nothing else.
class ScriptLine {
public:
    ScriptLine(std::size_t lineNumber, std::string_view line, TextFormError& error)
        : lineNumber_(lineNumber), words_(line), error_(error) {}

    // Reads the line: a sleep adds to gap, a command becomes the record in
    // event (false in made when it makes none). False after filling the error.
    bool Read(std::int64_t& gap, std::optional<Pointer>& pointer, ConversionReport& report,
              OlvaneEventMsg& event, bool& made);

private:
    bool Fail(std::size_t column, std::string message) {
        error_ = {lineNumber_, column, std::move(message)};
        return false;
    }
    bool Need(std::string_view what, Word& word) {
        const std::optional<Word> next = words_.Next();
        if (!next) {
            return Fail(words_.EndColumn(), "missing " + std::string(what));
        }
        word = *next;
        return true;
    }
    bool End() {
        if (const std::optional<Word> extra = words_.Next()) {
            return Fail(extra->column, "unexpected '" + std::string(extra->text) + "'");
        }
        return true;
    }
    bool Number(std::string_view what, std::int64_t min, std::int64_t max, std::int64_t& value);
    bool Sleep(std::int64_t& gap);
    bool Command(std::optional<Pointer>& pointer, ConversionReport& report, OlvaneEventMsg& event);

    std::size_t lineNumber_;
    Words words_;
    TextFormError& error_;
};

bool ScriptLine::Number(std::string_view what, std::int64_t min, std::int64_t max,
                        std::int64_t& value) {
    Word word;
    if (!Need(what, word)) {
        return false;
    }
    const std::optional<std::int64_t> number = ParseInteger(word.text);
    if (!number || *number < min || *number > max) {
        return Fail(word.column, "expected " + std::string(what) + " (" + std::to_string(min) +
                                     " to " + std::to_string(max) + "), found '" +
                                     std::string(word.text) + "'");
    }
    value = *number;
    return true;
}

// "sleep S", S in seconds with up to three decimals, as the writer puts it.
bool ScriptLine::Sleep(std::int64_t& gap) {
    Word word;
    if (!Need("the seconds", word)) {
        return false;
    }
    const std::optional<std::int64_t> ms = Milliseconds(word.text);
    if (!ms || *ms > kMaxSleepMs) {
        return Fail(word.column,
                    "expected the seconds (0 to 2147483.647, to the millisecond), "
                    "found '" +
                        std::string(word.text) + "'");
    }
    gap += *ms;
    return End();
}

bool ScriptLine::Command(std::optional<Pointer>& pointer, ConversionReport& report,
                         OlvaneEventMsg& event) {
    Word command;
    if (!Need("the command", command)) {
        return false;
    }
    const std::string_view name = command.text;
    if (name == "keydown" || name == "keyup") {
        Word keysym;
        if (!Need("the key's X keysym name", keysym)) {
            return false;
        }
        const KeyName* key = KeyByKeysym(keysym.text);
        if (key == nullptr) {
            return Fail(keysym.column, "unknown key '" + std::string(keysym.text) +
                                           "' (X keysym names: a, Shift_L, Return, ...)");
        }
        SetKeyFields(event, key->vk, key->scan);
        // The message follows from the keys before it, as ModifierState tells.
        event.message = name == "keydown" ? kWmKeyDown : kWmKeyUp;
        return End();
    }
    if (name == "mousemove") {
        std::int64_t x = 0, y = 0;
        if (!Number("X", INT32_MIN, INT32_MAX, x) || !Number("Y", INT32_MIN, INT32_MAX, y)) {
            return false;
        }
        pointer = Pointer{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        event.message = kWmMouseMove;
    } else if (name == "mousedown" || name == "mouseup") {
        Word button;
        if (!Need("the button (1, 2, 3, 8, 9)", button)) {
            return false;
        }
        const std::optional<std::int64_t> number = ParseInteger(button.text);
        const std::optional<ButtonRecord> record =
            number && *number >= 1 && *number <= 9 ? ButtonRecordOf(static_cast<unsigned>(*number))
                                                   : std::nullopt;
        if (!record) {
            return Fail(button.column,
                        "expected the button (1, 2, 3, 8, 9), found '" + std::string(button.text) +
                            "'" +
                            (number && *number >= 4 && *number <= 7 ? " (a wheel: click)" : ""));
        }
        event.message = name == "mousedown" ? record->down : record->down + 1;
        event.hwnd = record->hwnd;
    } else if (name == "click") {
        std::int64_t notches = 1;
        Word word;
        if (!Need("the wheel button (4, 5, 6, 7)", word)) {
            return false;
        }
        if (word.text == "--repeat") {
            if (!Number("the notches", 1, kMaxPlayedNotches, notches) ||
                !Need("the wheel button (4, 5, 6, 7)", word)) {
                return false;
            }
        }
        const std::optional<std::int64_t> number = ParseInteger(word.text);
        const std::optional<WheelNotch> notch = number && *number >= 4 && *number <= 7
                                                    ? WheelNotchOf(static_cast<unsigned>(*number))
                                                    : std::nullopt;
        if (!notch) {
            return Fail(word.column, "expected the wheel button (4, 5, 6, 7), found '" +
                                         std::string(word.text) + "'");
        }
        event.message = notch->message;
        event.hwnd = static_cast<std::uint32_t>(notch->delta * static_cast<std::int32_t>(notches));
    } else {
        return Fail(command.column, "unknown command '" + std::string(name) +
                                        "' (keydown, keyup, mousemove, mousedown, mouseup, click)");
    }
    if (event.message != kWmMouseMove && !pointer) {
        report.Note("button before any pointer position (placed at 0,0)");
        pointer = Pointer{};
    }
    event.paramL = static_cast<std::uint32_t>(pointer->x);
    event.paramH = static_cast<std::uint32_t>(pointer->y);
    return End();
}

bool ScriptLine::Read(std::int64_t& gap, std::optional<Pointer>& pointer, ConversionReport& report,
                      OlvaneEventMsg& event, bool& made) {
    made = false;
    const std::optional<Word> first = words_.Next();
    if (!first) {
        return true;  // empty, a comment, or the "#!" line
    }
    if (first->text == "set") {
        Word option;
        if (!Need("-e", option)) {
            return false;
        }
        if (option.text != "-e") {
            return Fail(option.column,
                        "only 'set -e' is read, not 'set " + std::string(option.text) + "'");
        }
        return End();
    }
    if (first->text == "sleep") {
        return Sleep(gap);
    }
    if (first->text != kTool) {
        return Fail(first->column, "expected '" + std::string(kTool) +
                                       "', 'sleep' or 'set -e', found '" +
                                       std::string(first->text) + "'");
    }
    event = OlvaneEventMsg{};
    made = true;
    return Command(pointer, report, event);
}

}  // namespace

bool ReadInputScript(std::string_view text, Macro& events, ConversionReport& report,
                     TextFormError& error) {
    events.clear();
    ModifierState modifiers;
    std::optional<Pointer> pointer;
    std::uint32_t previous = 0;
    std::int64_t gap = 0;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        OlvaneEventMsg event{};
        bool made = false;
        ScriptLine script(lines.Number(), line, error);
        if (!script.Read(gap, pointer, report, event, made)) {
            return false;
        }
        if (!made) {
            continue;
        }
        if (IsKeyMessage(event.message)) {
            event.message = modifiers.KeyMessage(static_cast<std::uint8_t>(event.paramL & 0xFF),
                                                 event.message == kWmKeyDown);
        }
        // Record times wrap at 2^32 ms, as recorded ones do.
        event.time = previous + static_cast<std::uint32_t>(gap);
        gap = 0;
        previous = event.time;
        events.push_back(event);
        modifiers.Apply(event);
    }
    return true;
}

}  // namespace olvane::cli
