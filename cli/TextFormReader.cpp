// The reading half of TextForm.h. Strict: a line is read as written or it is an
// error at the column where it stops making sense; nothing is guessed.

#include <algorithm>
#include <charconv>
#include <optional>

#include "KeyNames.h"
#include "Keystrokes.h"
#include "ModifierState.h"
#include "NumberText.h"
#include "PlayedInput.h"
#include "TextForm.h"
#include "TextFormSyntax.h"
#include "TextLines.h"
#include "Words.h"

namespace olvane::cli {
namespace {

using namespace text;

constexpr std::int64_t kMaxGap = 0xFFFFFFFFll;
constexpr std::int64_t kMaxNotches = 0x7FFFFFFF / kWheelNotch;

// "0x" and up to 32 bits of hex digits, or a decimal number that fits 32 bits
// signed or unsigned (negative ones are taken modulo 2^32).
std::optional<std::uint32_t> FieldValue(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint32_t value = 0;
        const char* first = text.data() + 2;
        const char* last = text.data() + text.size();
        if (*first == '-' || *first == '+') {
            return std::nullopt;
        }
        const auto [end, error] = std::from_chars(first, last, value, 16);
        if (error != std::errc() || end != last) {
            return std::nullopt;
        }
        return value;
    }
    const std::optional<std::int64_t> number = ParseInteger(text);
    if (!number || *number < INT32_MIN || *number > static_cast<std::int64_t>(UINT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

enum class LineRead { Failed, OneRecord, Typed };

class LineParser {
public:
    LineParser(std::size_t lineNumber, std::string_view line, const TypingRules& typing,
               TextFormError& error)
        : lineNumber_(lineNumber), line_(line), words_(line), typing_(typing), error_(error) {}

    // Reads an event line into event (its time relative to previous); a line
    // that types appends its records to typed instead, following modifiers.
    LineRead Parse(std::uint32_t previous, ModifierState& modifiers, OlvaneEventMsg& event,
                   Macro& typed);

private:
    bool Fail(std::size_t column, std::string message) {
        error_.line = lineNumber_;
        error_.column = column;
        error_.message = std::move(message);
        return false;
    }
    bool Need(std::string_view what, Word& token) {
        const std::optional<Word> next = words_.Next();
        if (!next) {
            return Fail(words_.EndColumn(), "missing " + std::string(what));
        }
        token = *next;
        return true;
    }
    // paramL and paramH from "X,Y"; what: how an error names them.
    bool Position(OlvaneEventMsg& event, std::string_view what = "the position X,Y");
    // A button's or a wheel's: without one (the line ends, or its fields
    // follow), the record is where the pointer is (kWherePointerIs).
    bool OptionalPosition(OlvaneEventMsg& event);
    bool Key(bool down, OlvaneEventMsg& event, const ModifierState& modifiers);
    // The field=value words up to the end of the line, applied over what the
    // name implied. keyModifiers: for a key line, the state its message follows.
    bool Fields(OlvaneEventMsg& event, const ModifierState* keyModifiers = nullptr,
                bool down = false);

    // A line of one record, from its event's name on.
    bool Record(const Word& name, ModifierState& modifiers, OlvaneEventMsg& event);
    // type "TEXT", key KEYSTROKE..., click BUTTON [X,Y]: records at previous +
    // gap and after it.
    bool Typing(std::string_view word, std::size_t column, std::uint32_t previous, std::int64_t gap,
                ModifierState& modifiers, Macro& typed);
    bool QuotedText(std::size_t from, std::string& text);
    const KeyboardLayout& Layout() const { return typing_.layout ? typing_.layout() : UsLayout(); }

    std::size_t lineNumber_;
    std::string_view line_;
    Words words_;
    const TypingRules& typing_;
    TextFormError& error_;
};

// The text of type: in double quotes, with \" \\ \n and \t.
bool LineParser::QuotedText(std::size_t from, std::string& text) {
    std::size_t at = from;
    while (at < line_.size() && Words::IsBlank(line_[at])) {
        ++at;
    }
    if (at >= line_.size() || line_[at] != '"') {
        return Fail(at + 1, "expected the text in double quotes");
    }
    for (++at; at < line_.size() && line_[at] != '"'; ++at) {
        if (line_[at] != '\\') {
            text += line_[at];
            continue;
        }
        const char next = at + 1 < line_.size() ? line_[at + 1] : '\0';
        const char* escaped = next == '"'    ? "\""
                              : next == '\\' ? "\\"
                              : next == 'n'  ? "\n"
                              : next == 't'  ? "\t"
                                             : nullptr;
        if (escaped == nullptr) {
            return Fail(at + 1, "unknown escape in the text (\\\" \\\\ \\n \\t)");
        }
        text += escaped;
        ++at;
    }
    if (at >= line_.size()) {
        return Fail(line_.size() + 1, "the text's closing quote is missing");
    }
    // Nothing but a comment after it.
    Words rest(line_.substr(at + 1));
    if (const std::optional<Word> extra = rest.Next()) {
        return Fail(at + 1 + extra->column, "unexpected '" + std::string(extra->text) + "'");
    }
    return true;
}

bool LineParser::Typing(std::string_view word, std::size_t column, std::uint32_t previous,
                        std::int64_t gap, ModifierState& modifiers, Macro& typed) {
    std::vector<Keystroke> keystrokes;
    std::string message;
    if (word == "type") {
        std::string text;
        if (!QuotedText(column - 1 + word.size(), text)) {
            return false;
        }
        if (text.empty()) {
            return Fail(column + word.size() + 1, "nothing to type");
        }
        if (!TypeText(text, Layout(), keystrokes, message)) {
            return Fail(column + word.size() + 1, message);
        }
    } else if (word == "key") {
        Word chord;
        if (!Need("the key or chord (ctrl+c)", chord)) {
            return false;
        }
        for (std::optional<Word> next = chord; next; next = words_.Next()) {
            if (!Chord(next->text, Layout(), true, true, keystrokes, message)) {
                return Fail(next->column, message);
            }
        }
    } else {
        // click: a press and its release, or one wheel notch.
        Word buttonWord;
        if (!Need("the button (1 to 9, left, right, middle, x1, x2)", buttonWord)) {
            return false;
        }
        unsigned xButton = 0;
        if (const std::optional<std::int64_t> number = ParseInteger(buttonWord.text);
            number && *number >= 1 && *number <= 9) {
            xButton = static_cast<unsigned>(*number);
        }
        constexpr std::array<std::pair<std::string_view, unsigned>, 5> kNames = {
            {{"left", 1}, {"middle", 2}, {"right", 3}, {"x1", 8}, {"x2", 9}}};
        for (const auto& [name, number] : kNames) {
            xButton = buttonWord.text == name ? number : xButton;
        }
        OlvaneEventMsg event{};
        if (!OptionalPosition(event)) {
            return false;
        }
        if (const std::optional<Word> extra = words_.Next()) {
            return Fail(extra->column, "unexpected '" + std::string(extra->text) + "'");
        }
        event.time = previous + static_cast<std::uint32_t>(gap);
        if (const std::optional<WheelNotch> notch = WheelNotchOf(xButton)) {
            event.message = notch->message;
            event.hwnd = static_cast<std::uint32_t>(notch->delta);
            typed.push_back(event);
            return true;
        }
        const std::optional<ButtonRecord> record = ButtonRecordOf(xButton);
        if (!record) {
            return Fail(buttonWord.column, "unknown button '" + std::string(buttonWord.text) +
                                               "' (1 to 9, left, right, middle, x1, x2)");
        }
        event.message = record->down;
        event.hwnd = record->hwnd;
        typed.push_back(event);
        event.message = record->down + 1;
        event.time += typing_.delayMs;
        typed.push_back(event);
        return true;
    }
    AppendKeystrokes(keystrokes, previous, gap, typing_.delayMs, modifiers, typed);
    return true;
}

bool LineParser::Position(OlvaneEventMsg& event, std::string_view what) {
    Word token;
    if (!Need(what, token)) {
        return false;
    }
    const std::size_t comma = token.text.find(',');
    const auto x = ParseInteger(token.text.substr(0, comma));
    const auto y =
        comma == std::string_view::npos ? std::nullopt : ParseInteger(token.text.substr(comma + 1));
    if (!x || !y || *x < INT32_MIN || *x > INT32_MAX || *y < INT32_MIN || *y > INT32_MAX) {
        return Fail(token.column, "expected " + std::string(what) +
                                      " (two 32-bit whole numbers), found '" +
                                      std::string(token.text) + "'");
    }
    event.paramL = static_cast<std::uint32_t>(static_cast<std::int32_t>(*x));
    event.paramH = static_cast<std::uint32_t>(static_cast<std::int32_t>(*y));
    return true;
}

bool LineParser::OptionalPosition(OlvaneEventMsg& event) {
    const std::optional<Word> next = words_.Peek();
    if (!next || next->text.find('=') != std::string_view::npos) {
        event.paramL = kWherePointerIs;
        event.paramH = kWherePointerIs;
        return true;
    }
    return Position(event);
}

bool LineParser::Fields(OlvaneEventMsg& event, const ModifierState* keyModifiers, bool down) {
    const bool keyFields = keyModifiers != nullptr;
    std::optional<std::uint32_t> scan, extended, message, paramL, paramH, hwnd;
    while (const std::optional<Word> token = words_.Next()) {
        const std::size_t equals = token->text.find('=');
        if (equals == std::string_view::npos) {
            return Fail(token->column, "expected field=value or the end of the line, found '" +
                                           std::string(token->text) + "'");
        }
        const std::string_view name = token->text.substr(0, equals);
        const std::string_view valueText = token->text.substr(equals + 1);
        const std::size_t valueColumn = token->column + equals + 1;
        std::optional<std::uint32_t>* slot = nullptr;
        if (keyFields && name == kScanField) {
            slot = &scan;
        } else if (keyFields && name == kExtendedField) {
            slot = &extended;
        } else if (name == kMessageField) {
            slot = &message;
        } else if (name == kParamLField) {
            slot = &paramL;
        } else if (name == kParamHField) {
            slot = &paramH;
        } else if (name == kHwndField) {
            slot = &hwnd;
        } else {
            return Fail(token->column, "unknown field '" + std::string(name) + "'");
        }
        if (slot->has_value()) {
            return Fail(token->column, "field '" + std::string(name) + "' given twice");
        }
        *slot = FieldValue(valueText);
        if (!*slot) {
            return Fail(valueColumn,
                        "'" + std::string(valueText) + "' is no 32-bit value (decimal or 0x hex)");
        }
        if (slot == &scan && **slot > 0xFF) {
            return Fail(valueColumn, "a scan code is one byte (0 to 0xFF)");
        }
        if (slot == &extended && **slot > 1) {
            return Fail(valueColumn, "ext is 0 or 1");
        }
    }
    if (scan) {
        event.paramL = (event.paramL & ~0xFF00u) | (*scan << 8);
    }
    if (extended) {
        event.paramH =
            *extended != 0 ? (event.paramH | kExtendedFlag) : (event.paramH & ~kExtendedFlag);
    }
    if (paramL) {
        event.paramL = *paramL;
    }
    if (paramH) {
        event.paramH = *paramH;
    }
    if (hwnd) {
        event.hwnd = *hwnd;
    }
    if (message) {
        event.message = *message;
    } else if (keyFields) {
        // The key's message follows from the Alt and Control before it, for the
        // key that the record finally names.
        event.message =
            keyModifiers->KeyMessage(static_cast<std::uint8_t>(event.paramL & 0xFF), down);
    }
    return true;
}

bool LineParser::Key(bool down, OlvaneEventMsg& event, const ModifierState& modifiers) {
    Word token;
    if (!Need("the key's name", token)) {
        return false;
    }
    std::uint8_t vk = 0;
    keys::ScanCode implied;
    if (const KeyName* key = KeyByName(token.text)) {
        vk = key->vk;
        implied = key->scan;
    } else {
        const std::optional<std::uint32_t> code =
            token.text.size() > 2 && token.text[0] == '0' &&
                    (token.text[1] == 'x' || token.text[1] == 'X')
                ? FieldValue(token.text)
                : std::nullopt;
        if (!code || *code > 0xFF) {
            return Fail(token.column, UnknownKey(token.text));
        }
        vk = static_cast<std::uint8_t>(*code);
        implied = UsualScanCode(vk);
    }
    SetKeyFields(event, vk, implied);
    return Fields(event, &modifiers, down);
}

LineRead LineParser::Parse(std::uint32_t previous, ModifierState& modifiers, OlvaneEventMsg& event,
                           Macro& typed) {
    Word gapWord;
    if (!Need("the gap", gapWord)) {
        return LineRead::Failed;
    }
    const std::optional<std::int64_t> gap = ParseInteger(gapWord.text);
    if (!gap || *gap < -kMaxGap || *gap > kMaxGap) {
        Fail(gapWord.column,
             "expected the gap in milliseconds, found '" + std::string(gapWord.text) + "'");
        return LineRead::Failed;
    }
    Word name;
    if (!Need("the event's name", name)) {
        return LineRead::Failed;
    }
    if (name.text == "type" || name.text == "key" || name.text == "click") {
        return Typing(name.text, name.column, previous, *gap, modifiers, typed) ? LineRead::Typed
                                                                                : LineRead::Failed;
    }
    event = OlvaneEventMsg{};
    event.time = previous + static_cast<std::uint32_t>(*gap);
    return Record(name, modifiers, event) ? LineRead::OneRecord : LineRead::Failed;
}

bool LineParser::Record(const Word& name, ModifierState& modifiers, OlvaneEventMsg& event) {
    const std::string_view word = name.text;
    if (word == "keydown" || word == "keyup") {
        return Key(word == "keydown", event, modifiers);
    }
    if (word == kMoveWord) {
        event.message = kWmMouseMove;
        return Position(event) && Fields(event);
    }
    if (word == kMoveByWord) {
        event.message = kRelativeMotion;
        return Position(event, "the distance DX,DY") && Fields(event);
    }
    for (std::size_t action = 0; action < kButtonActions.size(); ++action) {
        if (word != kButtonActions[action]) {
            continue;
        }
        Word buttonWord;
        if (!Need("the button (left, right, middle, x1, x2)", buttonWord)) {
            return false;
        }
        for (const Button& button : kButtons) {
            if (buttonWord.text == button.name) {
                event.message = button.down + static_cast<std::uint32_t>(action);
                event.hwnd = button.hwnd;
                return OptionalPosition(event) && Fields(event);
            }
        }
        return Fail(buttonWord.column, "unknown button '" + std::string(buttonWord.text) +
                                           "' (left, right, middle, x1, x2)");
    }
    if (word == "wheel") {
        Word directionWord, notchWord;
        if (!Need("the direction (up, down, left, right)", directionWord)) {
            return false;
        }
        const WheelDirection* direction = nullptr;
        for (const WheelDirection& candidate : kWheelDirections) {
            if (directionWord.text == candidate.name) {
                direction = &candidate;
            }
        }
        if (direction == nullptr) {
            return Fail(directionWord.column, "unknown wheel direction '" +
                                                  std::string(directionWord.text) +
                                                  "' (up, down, left, right)");
        }
        if (!Need("the number of notches", notchWord)) {
            return false;
        }
        const std::optional<std::int64_t> notches = ParseInteger(notchWord.text);
        if (!notches || *notches < 0 || *notches > kMaxNotches) {
            return Fail(notchWord.column, "expected the notches (0 to " +
                                              std::to_string(kMaxNotches) + "), found '" +
                                              std::string(notchWord.text) + "'");
        }
        event.message = direction->message;
        event.hwnd = static_cast<std::uint32_t>(
            static_cast<std::int32_t>(direction->sign * *notches * kWheelNotch));
        return OptionalPosition(event) && Fields(event);
    }
    if (word == "other") {
        Word messageWord;
        if (!Need("the message", messageWord)) {
            return false;
        }
        const std::optional<std::uint32_t> message = FieldValue(messageWord.text);
        if (!message) {
            return Fail(messageWord.column, "expected the message (a 32-bit value), found '" +
                                                std::string(messageWord.text) + "'");
        }
        event.message = *message;
        return Fields(event);
    }
    return Fail(name.column, "unknown event '" + std::string(word) +
                                 "' (keydown, keyup, move, moveby, down, up, dblclick, wheel, "
                                 "other; type, key, click)");
}

// The first line: the format's name and a version this program reads.
bool ReadHeader(std::string_view line, TextFormError& error) {
    Words words(line);
    const std::optional<Word> name = words.Next();
    auto fail = [&](std::size_t column, std::string message) {
        error.line = 1;
        error.column = column;
        error.message = std::move(message);
        return false;
    };
    if (!name || name->text != kFormatName) {
        return fail(name ? name->column : 1, "not a macro text: the first line must be '" +
                                                 std::string(kFormatName) + " " +
                                                 std::to_string(kFormatVersion) + "'");
    }
    const std::optional<Word> version = words.Next();
    if (!version) {
        return fail(words.EndColumn(), "missing the format's version");
    }
    const std::optional<std::int64_t> number = ParseInteger(version->text);
    if (!number || *number != kFormatVersion) {
        return fail(version->column, "format version '" + std::string(version->text) +
                                         "' is not the one this program reads (" +
                                         std::to_string(kFormatVersion) + ")");
    }
    if (const std::optional<Word> extra = words.Next()) {
        return fail(extra->column,
                    "unexpected '" + std::string(extra->text) + "' after the version");
    }
    return true;
}

}  // namespace

bool ReadTextForm(std::string_view text, Macro& events, TextFormError& error,
                  const TypingRules& typing) {
    events.clear();
    // A byte-order mark that an editor may have put in front is no part of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    // At most one record a line: room for them all at once.
    events.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    ModifierState modifiers;
    std::uint32_t previous = 0;
    TextLines lines(text);
    std::string_view line;
    if (!ReadHeader(lines.Next(line) ? line : std::string_view(), error)) {
        return false;
    }
    while (lines.Next(line)) {
        if (!Words(line).Next()) {
            continue;  // empty, or a comment
        }
        OlvaneEventMsg event;
        LineParser parser(lines.Number(), line, typing, error);
        switch (parser.Parse(previous, modifiers, event, events)) {
            case LineRead::Failed:
                return false;
            case LineRead::OneRecord:
                events.push_back(event);
                modifiers.Apply(event);
                previous = event.time;
                break;
            case LineRead::Typed:
                // The times go on from the last record it typed.
                previous = events.back().time;
                break;
        }
    }
    return true;
}

}  // namespace olvane::cli
