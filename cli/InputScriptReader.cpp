// The reading half of the shell scripts in ForeignFormats.h: the input tool's
// commands that a macro can hold, one a line or chained, as convert writes
// them and as people write them; what a macro cannot hold is an error naming
// where it stands.

#include <algorithm>
#include <array>
#include <optional>

#include "ForeignFormats.h"
#include "Keystrokes.h"
#include "MacroEdits.h"
#include "ModifierState.h"
#include "NumberText.h"
#include "PlayedInput.h"
#include "ShellWords.h"

namespace olvane::cli {
namespace {

constexpr std::string_view kTool = "xdotool";

// The longest gap a record's time can carry forward (2^31 - 1 ms).
constexpr std::int64_t kMaxSleepMs = 0x7FFFFFFF;
// The tool's own pause between the press and the release of a click.
constexpr std::uint32_t kClickHoldMs = 12;

// The tool's commands, so that a chain's next one is known where the keys of
// the one before end; those of windows, desktops and the tool's own state
// name nothing a macro plays.
constexpr std::array<std::string_view, 11> kInputCommands = {
    "key",   "keydown",   "keyup",   "type",  "mousemove",       "mousemove_relative",
    "click", "mousedown", "mouseup", "sleep", "getmouselocation"};
constexpr std::array<std::string_view, 31> kOtherCommands = {"behave",
                                                             "behave_screen_edge",
                                                             "exec",
                                                             "get_desktop",
                                                             "get_desktop_for_window",
                                                             "get_desktop_viewport",
                                                             "get_num_desktops",
                                                             "getactivewindow",
                                                             "getwindowfocus",
                                                             "getwindowgeometry",
                                                             "getwindowname",
                                                             "getwindowpid",
                                                             "search",
                                                             "selectwindow",
                                                             "set_desktop",
                                                             "set_desktop_for_window",
                                                             "set_desktop_viewport",
                                                             "set_num_desktops",
                                                             "set_window",
                                                             "windowactivate",
                                                             "windowclose",
                                                             "windowfocus",
                                                             "windowkill",
                                                             "windowmap",
                                                             "windowminimize",
                                                             "windowmove",
                                                             "windowraise",
                                                             "windowreparent",
                                                             "windowsize",
                                                             "windowunmap",
                                                             "getdisplaygeometry"};

bool IsCommand(std::string_view word) {
    return std::find(kInputCommands.begin(), kInputCommands.end(), word) != kInputCommands.end() ||
           std::find(kOtherCommands.begin(), kOtherCommands.end(), word) != kOtherCommands.end();
}

// "S" seconds with up to three decimals ("1", "0.25", "2.500") as whole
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

class ScriptReader {
public:
    ScriptReader(std::string_view text, const KeyboardLayout& layout, Macro& events,
                 TextFormError& error)
        : shell_(text), layout_(layout), events_(events), error_(error) {}

    bool Read();

private:
    using Words = std::vector<ShellWord>;

    bool Fail(const ShellWord& word, std::string message) {
        error_ = {word.line, word.column, std::move(message)};
        return false;
    }
    bool FailAtEnd(std::string message) {
        error_ = {shell_.EndLine(), shell_.EndColumn(), std::move(message)};
        return false;
    }
    // The word at i, moving past it; false (the error filled) when the command has no more.
    bool Need(const Words& words, std::size_t& i, std::string_view what, const ShellWord*& word) {
        if (i >= words.size()) {
            return FailAtEnd("missing " + std::string(what));
        }
        word = &words[i++];
        return true;
    }
    bool Number(const Words& words, std::size_t& i, std::string_view what, std::int64_t min,
                std::int64_t max, std::int64_t& value);
    bool Sleep(const Words& words, std::size_t& i);
    // A command's options: those it takes with their values, and an error for
    // the options of the tool a macro cannot carry.
    bool Options(const Words& words, std::size_t& i, bool takesDelay, bool takesRepeat,
                 std::int64_t& delay, std::int64_t& repeat);
    bool Command(const Words& words);
    bool Chain(const Words& words, std::size_t i);
    bool Keys(const Words& words, std::size_t& i, bool down, bool up);
    bool Type(const Words& words, std::size_t& i);
    bool Move(const Words& words, std::size_t& i, bool relative);
    bool Click(const Words& words, std::size_t& i, std::string_view name);

    void Append(OlvaneEventMsg event) {
        // Record times wrap at 2^32 ms, as recorded ones do.
        event.time = previous_ + static_cast<std::uint32_t>(gap_);
        gap_ = 0;
        previous_ = event.time;
        events_.push_back(event);
        modifiers_.Apply(event);
    }
    void AppendKeystrokes(const std::vector<Keystroke>& keystrokes, std::uint32_t delay) {
        const std::size_t before = events_.size();
        const std::uint32_t last =
            cli::AppendKeystrokes(keystrokes, previous_, gap_, delay, modifiers_, events_);
        if (events_.size() > before) {
            previous_ = last;
            gap_ = 0;
        }
    }
    // A button or wheel's place: the last move's, or where the pointer is.
    void Place(OlvaneEventMsg& event) const {
        event.paramL = pointer_ ? static_cast<std::uint32_t>(pointer_->x) : kWherePointerIs;
        event.paramH = pointer_ ? static_cast<std::uint32_t>(pointer_->y) : kWherePointerIs;
    }

    ShellWords shell_;
    const KeyboardLayout& layout_;
    Macro& events_;
    TextFormError& error_;
    ModifierState modifiers_;
    std::optional<Pointer> pointer_;  // none before a move, or after a move by a distance
    std::uint32_t previous_ = 0;
    std::int64_t gap_ = 0;
};

bool ScriptReader::Number(const Words& words, std::size_t& i, std::string_view what,
                          std::int64_t min, std::int64_t max, std::int64_t& value) {
    const ShellWord* word = nullptr;
    if (!Need(words, i, what, word)) {
        return false;
    }
    const std::optional<std::int64_t> number = ParseInteger(word->text);
    if (!number || *number < min || *number > max) {
        return Fail(*word, "expected " + std::string(what) + " (" + std::to_string(min) + " to " +
                               std::to_string(max) + "), found '" + word->text + "'");
    }
    value = *number;
    return true;
}

// "sleep S", S in seconds with up to three decimals.
bool ScriptReader::Sleep(const Words& words, std::size_t& i) {
    const ShellWord* word = nullptr;
    if (!Need(words, i, "the seconds", word)) {
        return false;
    }
    const std::optional<std::int64_t> ms = Milliseconds(word->text);
    if (!ms || *ms > kMaxSleepMs) {
        return Fail(*word, "expected the seconds (0 to 2147483.647, to the millisecond), found '" +
                               word->text + "'");
    }
    gap_ += *ms;
    return true;
}

bool ScriptReader::Options(const Words& words, std::size_t& i, bool takesDelay, bool takesRepeat,
                           std::int64_t& delay, std::int64_t& repeat) {
    while (i < words.size() && words[i].text.size() > 2 && words[i].text.compare(0, 2, "--") == 0) {
        const ShellWord& option = words[i++];
        if (takesDelay && option.text == "--delay") {
            if (!Number(words, i, "the delay in milliseconds", 0, kMaxSleepMs, delay)) {
                return false;
            }
        } else if (takesRepeat && option.text == "--repeat") {
            if (!Number(words, i, "the repeat count", 1, 100, repeat)) {
                return false;
            }
        } else if (option.text == "--sync") {
            // Waiting for the pointer to arrive changes nothing of what is played.
        } else if (option.text == "--window" || option.text == "--screen" ||
                   option.text == "--polar" || option.text == "--clearmodifiers") {
            return Fail(option, "'" + option.text +
                                    "' is not carried by a macro, which plays into the focused "
                                    "window at screen positions with the keys as they are");
        } else {
            return Fail(option, "unknown option '" + option.text + "'");
        }
    }
    return true;
}

bool ScriptReader::Keys(const Words& words, std::size_t& i, bool down, bool up) {
    std::int64_t delay = kKeystrokeDelayMs;
    std::int64_t repeat = 1;
    if (!Options(words, i, true, false, delay, repeat)) {
        return false;
    }
    std::vector<Keystroke> keystrokes;
    const std::size_t first = i;
    for (; i < words.size() && !IsCommand(words[i].text); ++i) {
        std::string message;
        if (!Chord(words[i].text, layout_, down, up, keystrokes, message)) {
            return Fail(words[i], message);
        }
    }
    if (i == first) {
        return i < words.size() ? Fail(words[i], "missing the key before '" + words[i].text + "'")
                                : FailAtEnd("missing the key");
    }
    AppendKeystrokes(keystrokes, static_cast<std::uint32_t>(delay));
    return true;
}

// The rest of the command is text to type, its words joined as the tool joins them.
bool ScriptReader::Type(const Words& words, std::size_t& i) {
    std::int64_t delay = kKeystrokeDelayMs;
    std::int64_t repeat = 1;
    if (!Options(words, i, true, false, delay, repeat)) {
        return false;
    }
    if (i >= words.size()) {
        return FailAtEnd("missing the text to type");
    }
    std::vector<Keystroke> keystrokes;
    for (; i < words.size(); ++i) {
        std::string message;
        if (!TypeText(words[i].text, layout_, keystrokes, message)) {
            return Fail(words[i], message);
        }
    }
    AppendKeystrokes(keystrokes, static_cast<std::uint32_t>(delay));
    return true;
}

bool ScriptReader::Move(const Words& words, std::size_t& i, bool relative) {
    std::int64_t delay = 0;
    std::int64_t repeat = 1;
    if (!Options(words, i, false, false, delay, repeat)) {
        return false;
    }
    if (i < words.size() && words[i].text == "--") {
        ++i;  // before a negative distance
    }
    if (!relative && i < words.size() && words[i].text == "restore") {
        return Fail(words[i], "'mousemove restore' is not carried by a macro");
    }
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!Number(words, i, relative ? "DX" : "X", INT32_MIN, INT32_MAX, x) ||
        !Number(words, i, relative ? "DY" : "Y", INT32_MIN, INT32_MAX, y)) {
        return false;
    }
    if (relative) {
        // From here on the pointer is wherever the distance took it.
        pointer_.reset();
        Append(
            RelativeMotionRecord({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}, 0));
        return true;
    }
    pointer_ = Pointer{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    OlvaneEventMsg event{};
    event.message = kWmMouseMove;
    event.paramL = static_cast<std::uint32_t>(pointer_->x);
    event.paramH = static_cast<std::uint32_t>(pointer_->y);
    Append(event);
    return true;
}

// click, mousedown, mouseup: a button (1, 2, 3, 8, 9) or the wheel's (4 to 7).
bool ScriptReader::Click(const Words& words, std::size_t& i, std::string_view name) {
    const bool click = name == "click";
    std::int64_t delay = kKeystrokeDelayMs;
    std::int64_t repeat = 1;
    if (!Options(words, i, click, click, delay, repeat)) {
        return false;
    }
    const ShellWord* button = nullptr;
    if (!Need(words, i, "the button (1 to 9)", button)) {
        return false;
    }
    const std::optional<std::int64_t> number = ParseInteger(button->text);
    const auto xButton =
        static_cast<unsigned>(number && *number >= 1 && *number <= 9 ? *number : 0);
    OlvaneEventMsg event{};
    Place(event);
    if (const std::optional<WheelNotch> notch = WheelNotchOf(xButton)) {
        if (!click) {
            return Fail(*button, "a wheel (" + button->text + ") turns with click, not " +
                                     std::string(name));
        }
        // The notches of one click make one wheel record.
        event.message = notch->message;
        event.hwnd = static_cast<std::uint32_t>(notch->delta * static_cast<std::int32_t>(repeat));
        Append(event);
        return true;
    }
    const std::optional<ButtonRecord> record = ButtonRecordOf(xButton);
    if (!record) {
        return Fail(*button, "expected the button (1 to 9), found '" + button->text + "'");
    }
    event.hwnd = record->hwnd;
    if (!click) {
        event.message = name == "mousedown" ? record->down : record->down + 1;
        Append(event);
        return true;
    }
    for (std::int64_t n = 0; n < repeat; ++n) {
        if (n > 0) {
            gap_ += delay;
        }
        event.message = record->down;
        Append(event);
        gap_ += kClickHoldMs;
        event.message = record->down + 1;
        Append(event);
    }
    return true;
}

bool ScriptReader::Chain(const Words& words, std::size_t i) {
    if (i >= words.size()) {
        return FailAtEnd("missing the command");
    }
    while (i < words.size()) {
        const ShellWord& command = words[i++];
        const std::string_view name = command.text;
        bool read = false;
        if (name == "key" || name == "keydown" || name == "keyup") {
            read = Keys(words, i, name != "keyup", name != "keydown");
        } else if (name == "type") {
            read = Type(words, i);
        } else if (name == "mousemove" || name == "mousemove_relative") {
            read = Move(words, i, name == "mousemove_relative");
        } else if (name == "click" || name == "mousedown" || name == "mouseup") {
            read = Click(words, i, name);
        } else if (name == "sleep") {
            read = Sleep(words, i);
        } else if (IsCommand(name)) {
            return Fail(command, "'" + std::string(name) +
                                     "' is not carried by a macro, which holds keys, buttons, "
                                     "moves and their times");
        } else {
            return Fail(command, "unknown command '" + std::string(name) +
                                     "' (key, keydown, keyup, type, mousemove, "
                                     "mousemove_relative, click, mousedown, mouseup, sleep)");
        }
        if (!read) {
            return false;
        }
    }
    return true;
}

bool ScriptReader::Command(const Words& words) {
    if (words.empty()) {
        return true;
    }
    const std::string& first = words[0].text;
    if (first == "set") {
        if (words.size() < 2) {
            return FailAtEnd("missing -e");
        }
        if (words[1].text != "-e" || words.size() > 2) {
            const ShellWord& wrong = words[1].text != "-e" ? words[1] : words[2];
            return Fail(wrong, "only 'set -e' is read, not 'set " + wrong.text + "'");
        }
        return true;
    }
    if (first == "sleep") {
        std::size_t i = 1;
        if (!Sleep(words, i)) {
            return false;
        }
        return i == words.size() ? true : Fail(words[i], "unexpected '" + words[i].text + "'");
    }
    const std::size_t tool = first == "exec" && words.size() > 1 ? 1 : 0;
    if (words[tool].text != kTool) {
        return Fail(words[tool], "expected '" + std::string(kTool) +
                                     "', 'sleep' or 'set -e', found '" + words[tool].text + "'");
    }
    return Chain(words, tool + 1);
}

bool ScriptReader::Read() {
    events_.clear();
    std::vector<ShellWord> words;
    while (shell_.NextCommand(words, error_)) {
        if (!Command(words)) {
            return false;
        }
    }
    return error_.message.empty();
}

}  // namespace

bool ReadInputScript(std::string_view text, const KeyboardLayout& layout, Macro& events,
                     ConversionReport&, TextFormError& error) {
    error = {};
    return ScriptReader(text, layout, events, error).Read();
}

}  // namespace olvane::cli
