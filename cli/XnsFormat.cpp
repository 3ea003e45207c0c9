// The .xns half of ForeignFormats.h.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "ForeignFormats.h"
#include "KeyNames.h"
#include "MacroEdits.h"
#include "ModifierState.h"
#include "NumberText.h"
#include "PlayedInput.h"
#include "TextFormSyntax.h"
#include "TextLines.h"
#include "keys/KeyPositions.h"
#include "keys/ScanCodes.h"
#include "keys/XKeycodes.h"

namespace olvane::cli {
namespace {

constexpr int kKeyPress = 2;
constexpr int kKeyRelease = 3;
constexpr int kButtonPress = 4;
constexpr int kButtonRelease = 5;
constexpr int kMotionNotify = 6;
constexpr std::size_t kDeviceEventFields = 8;

// What a line is, by its first field. A recorder without XInput writes core
// events (0); one with XInput writes each event as the device that made it
// (7, then the device's id and name) and, for keys and buttons, once more as
// the master device passed it on (6; not always within the same millisecond).
// Each kind holds every event, so a file is read by one: the devices' lines
// where it has them, else the master's, else the core events.
constexpr std::int64_t kCoreEvent = 0;
constexpr std::int64_t kMasterEvent = 6;
constexpr std::int64_t kDeviceEvent = 7;

// The kind of line a file's events are read from; none when it has none.
std::optional<std::int64_t> KindToRead(std::string_view text) {
    bool master = false;
    bool core = false;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        const std::string_view kind = line.substr(first, line.find(',', first) - first);
        if (kind == "7") {
            return kDeviceEvent;
        }
        master = master || kind == "6";
        core = core || kind == "0";
    }
    if (master) {
        return kMasterEvent;
    }
    return core ? std::optional<std::int64_t>(kCoreEvent) : std::nullopt;
}

// The devices every X.Org server has for XTEST input, with the ids it gives
// them; a replay sends a device's events through the device of its id.
struct XtestDevice {
    int id;
    const char* name;
};
constexpr XtestDevice kXtestPointer{4, "Virtual core XTEST pointer"};
constexpr XtestDevice kXtestKeyboard{5, "Virtual core XTEST keyboard"};

void AppendLine(std::string& out, int type, std::int64_t x, std::int64_t y, unsigned button,
                unsigned keycode, std::uint32_t time) {
    const XtestDevice& device =
        type == kKeyPress || type == kKeyRelease ? kXtestKeyboard : kXtestPointer;
    out += std::to_string(kDeviceEvent) + "," + std::to_string(type) + "," + std::to_string(x) +
           "," + std::to_string(y) + "," + std::to_string(button) + "," + std::to_string(keycode) +
           ",0," + std::to_string(time) + "," + std::to_string(device.id) + "," + device.name +
           "\n";
}

// A setting of the session ("display :0", "all-clients", "max-threshold 20"):
// a name of lower-case letters, digits and dashes, then perhaps a value.
bool IsSetting(std::string_view line) {
    if (line.empty() || line[0] < 'a' || line[0] > 'z') {
        return false;
    }
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            return true;
        }
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
            return false;
        }
    }
    return true;
}

// The X keycode of a key record: by its scan code, else by the US position of
// its virtual key; 0 when neither names a standard key.
unsigned KeycodeOf(const OlvaneEventMsg& event) {
    const keys::ScanCode scan{static_cast<std::uint8_t>((event.paramL >> 8) & 0xFF),
                              (event.paramH & text::kExtendedFlag) != 0};
    if (scan.code != 0) {
        if (const unsigned keycode = keys::XKeycodeOfScanCode(scan)) {
            return keycode;
        }
    }
    const std::optional<keys::ScanCode> position =
        keys::ScanCodeOfVk(static_cast<std::uint8_t>(event.paramL & 0xFF));
    return position ? keys::XKeycodeOfScanCode(*position) : 0;
}

struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace

std::string WriteXns(const Macro& events, ConversionReport& report) {
    std::string out =
        "# Device events written by olvane-cli convert, one a line as XInput reports them:\n"
        "# 7,type,x,y,button,keycode,screen,time,device,name (2/3 key press/release, 4/5\n"
        "# button press/release, 6 motion; X keycodes; times in milliseconds; the server's\n"
        "# XTEST devices)\n";
    std::optional<Position> pointer;
    for (const OlvaneEventMsg& event : events) {
        if (const char* leftOut = LeftOutAs(event.message)) {
            report.Note(leftOut);
            continue;
        }
        if (IsKeyMessage(event.message)) {
            const unsigned keycode = KeycodeOf(event);
            if (keycode == 0) {
                report.Note("key record naming no standard key (left out)");
                continue;
            }
            AppendLine(out, IsKeyDownMessage(event.message) ? kKeyPress : kKeyRelease, 0, 0, 0,
                       keycode, event.time);
            continue;
        }
        // A button or wheel record happens where it says; the format's presses
        // carry no position, so a motion goes first when the pointer is elsewhere.
        // One where the pointer is needs none, and after a motion it is there.
        if (event.message != kWmMouseMove && IsWherePointerIs(event)) {
            if (!pointer) {
                report.Note(
                    "button or wheel where the pointer is, before any move (cnee replays it at "
                    "0,0 unless --force-core-replay)");
            }
        } else {
            const Position at{static_cast<std::int32_t>(event.paramL),
                              static_cast<std::int32_t>(event.paramH)};
            if (event.message == kWmMouseMove || pointer != at) {
                AppendLine(out, kMotionNotify, at.x, at.y, 0, 0, event.time);
                pointer = at;
            }
            if (event.message == kWmMouseMove) {
                continue;
            }
        }
        if (const std::optional<PlayedWheel> wheel = WheelOf(event)) {
            NoteWheel(*wheel, report);
            for (std::int64_t n = 0; n < wheel->notches; ++n) {
                AppendLine(out, kButtonPress, 0, 0, wheel->xButton, 0, event.time);
                AppendLine(out, kButtonRelease, 0, 0, wheel->xButton, 0, event.time);
            }
        } else if (const std::optional<PlayedButton> button = ButtonOf(event)) {
            if (button->action == ButtonAction::DoubleClick) {
                report.Note("double-click record (written as a press, as played)");
            }
            AppendLine(out, button->action == ButtonAction::Up ? kButtonRelease : kButtonPress, 0,
                       0, button->xButton, 0, event.time);
        } else {
            report.Note("record of a message that is no input (left out)");
        }
    }
    return out;
}

namespace {

// One line of numbers: the first eight comma-separated fields, with their
// columns. False after filling the error.
bool ReadFields(std::string_view line, std::size_t first, std::size_t lineNumber,
                std::vector<std::int64_t>& fields, std::vector<std::size_t>& columns,
                TextFormError& error) {
    fields.clear();
    columns.clear();
    std::size_t column = first;
    for (;;) {
        const std::size_t comma = line.find(',', column);
        const std::string_view field = line.substr(
            column, comma == std::string_view::npos ? line.size() - column : comma - column);
        const std::optional<std::int64_t> value = ParseInteger(field);
        if (!value) {
            error = {lineNumber, column + 1,
                     "expected a whole number, found '" + std::string(field) + "'"};
            return false;
        }
        fields.push_back(*value);
        columns.push_back(column + 1);
        // Fields after the eighth are no part of the event (the device's id
        // and name).
        if (comma == std::string_view::npos || fields.size() == kDeviceEventFields) {
            return true;
        }
        column = comma + 1;
    }
}

}  // namespace

bool ReadXns(std::string_view text, Macro& events, ConversionReport& report, TextFormError& error) {
    events.clear();
    ModifierState modifiers;
    std::optional<Position> pointer;
    std::optional<std::uint32_t> start;
    const std::optional<std::int64_t> kindRead = KindToRead(text);
    std::vector<std::int64_t> fields;
    std::vector<std::size_t> columns;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t lineNumber = lines.Number();
        std::size_t first = 0;
        while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) {
            ++first;
        }
        if (first == line.size() || line[first] == '#') {
            continue;
        }
        if (line[first] < '0' || line[first] > '9') {
            if (IsSetting(line.substr(first))) {
                continue;  // a setting of the session (display, ranges, ...): no event
            }
            const std::string_view shown = line.substr(first, 40);
            error = {lineNumber, first + 1,
                     "not a line of a session file (a device event, a setting or a comment): '" +
                         std::string(shown) + (line.size() - first > shown.size() ? "...'" : "'")};
            return false;
        }
        if (!ReadFields(line, first, lineNumber, fields, columns, error)) {
            return false;
        }
        const std::int64_t kind = fields[0];
        if (kind != kCoreEvent && kind != kMasterEvent && kind != kDeviceEvent) {
            report.Note("protocol record other than a device event (left out)");
            continue;
        }
        if (fields.size() < kDeviceEventFields) {
            error = {lineNumber, line.size() + 1,
                     "a device event has 8 fields (" + std::to_string(kind) +
                         ",type,x,y,button,keycode,screen,time), this line " +
                         std::to_string(fields.size())};
            return false;
        }
        if (kind != kindRead) {
            continue;  // the same events once more
        }
        // Positions are 32-bit signed, times 32-bit unsigned, as in the X protocol
        // and the macro's records: anything beyond is no value of theirs.
        constexpr std::size_t kX = 2, kY = 3, kTime = 7;
        for (const std::size_t i : {kX, kY, kTime}) {
            const bool fits = i == kTime ? fields[i] >= 0 && fields[i] <= UINT32_MAX
                                         : fields[i] >= INT32_MIN && fields[i] <= INT32_MAX;
            if (!fits) {
                error = {lineNumber, columns[i],
                         std::string(i == kTime ? "a time" : "a position") +
                             " out of the 32-bit range: " + std::to_string(fields[i])};
                return false;
            }
        }
        const std::int64_t type = fields[1];
        const auto time = static_cast<std::uint32_t>(fields[kTime]);
        OlvaneEventMsg event{};
        if (type == kKeyPress || type == kKeyRelease) {
            const std::int64_t keycode = fields[5];
            const std::optional<keys::ScanCode> scan =
                keycode >= 0 && keycode <= 255
                    ? keys::ScanCodeOfXKeycode(static_cast<unsigned>(keycode))
                    : std::nullopt;
            if (!scan) {
                report.Note("key of an X keycode that names no standard key (left out)");
                continue;
            }
            // Without the server's keymap the key's code is that of its US position.
            const std::uint8_t vk = keys::VkOfScanCode(*scan);
            const bool down = type == kKeyPress;
            SetKeyFields(event, vk, *scan);
            event.message = modifiers.KeyMessage(vk, down);
        } else if (type == kMotionNotify) {
            pointer = Position{static_cast<std::int32_t>(fields[kX]),
                               static_cast<std::int32_t>(fields[kY])};
            event.message = kWmMouseMove;
            event.paramL = static_cast<std::uint32_t>(pointer->x);
            event.paramH = static_cast<std::uint32_t>(pointer->y);
        } else if (type == kButtonPress || type == kButtonRelease) {
            const std::int64_t button = fields[4];
            const bool press = type == kButtonPress;
            // A press carries no position of its own: it is where the last
            // motion left the pointer, or, before any, wherever the pointer is.
            event.paramL = pointer ? static_cast<std::uint32_t>(pointer->x) : kWherePointerIs;
            event.paramH = pointer ? static_cast<std::uint32_t>(pointer->y) : kWherePointerIs;
            const auto xButton = static_cast<unsigned>(std::clamp<std::int64_t>(button, 0, 255));
            if (const std::optional<WheelNotch> notch = WheelNotchOf(xButton)) {
                if (!press) {
                    continue;  // the press stood for the whole notch
                }
                event.message = notch->message;
                event.hwnd = static_cast<std::uint32_t>(notch->delta);
            } else if (const std::optional<ButtonRecord> record = ButtonRecordOf(xButton)) {
                event.message = press ? record->down : record->down + 1;
                event.hwnd = record->hwnd;
            } else {
                report.Note("press or release of a button beyond 9 (left out)");
                continue;
            }
        } else {
            report.Note("device event of another type than key, button or motion (left out)");
            continue;
        }
        // Times count from the first event that the macro keeps.
        if (!start) {
            start = time;
        }
        event.time = time - *start;
        events.push_back(event);
        modifiers.Apply(event);
    }
    if (!kindRead) {
        error = {0, 0, "no device event in it: not a session file of device events"};
        return false;
    }
    return true;
}

}  // namespace olvane::cli
