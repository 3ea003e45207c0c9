// The writing half of TextForm.h.

#include <charconv>

#include "KeyNames.h"
#include "ModifierState.h"
#include "TextForm.h"
#include "TextFormSyntax.h"

namespace olvane::cli {
namespace {

using namespace text;

void AppendSigned(std::string& out, std::int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendHex(std::string& out, std::uint32_t value, int minDigits) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    out += "0x";
    for (int pad = count; pad < minDigits; ++pad) {
        out += '0';
    }
    while (count > 0) {
        out += digits[--count];
    }
}

void AppendField(std::string& out, std::string_view name, std::uint32_t value) {
    out += ' ';
    out += name;
    out += '=';
    AppendHex(out, value, 1);
}

void AppendPosition(std::string& out, const OlvaneEventMsg& event) {
    out += ' ';
    AppendSigned(out, static_cast<std::int32_t>(event.paramL));
    out += ',';
    AppendSigned(out, static_cast<std::int32_t>(event.paramH));
}

// A button's or a wheel's position; none for one where the pointer is.
void AppendPlace(std::string& out, const OlvaneEventMsg& event) {
    if (!IsWherePointerIs(event)) {
        AppendPosition(out, event);
    }
}

void AppendKey(std::string& out, const OlvaneEventMsg& event, const ModifierState& modifiers) {
    const bool down = IsKeyDownMessage(event.message);
    const auto vk = static_cast<std::uint8_t>(event.paramL & 0xFF);
    const auto scan = static_cast<std::uint8_t>((event.paramL >> 8) & 0xFF);
    const bool extended = (event.paramH & kExtendedFlag) != 0;
    out += down ? "keydown " : "keyup ";
    const KeyName* key = NameOfKey(vk, keys::ScanCode{scan, extended});
    const keys::ScanCode implied = key != nullptr ? key->scan : UsualScanCode(vk);
    if (key != nullptr) {
        out += key->name;
    } else {
        AppendHex(out, vk, 2);
    }
    if ((event.paramL >> 16) != 0) {
        AppendField(out, kParamLField, event.paramL);
    } else if (scan != implied.code) {
        AppendField(out, kScanField, scan);
    }
    if ((event.paramH & ~kExtendedFlag) != kRepeatOnce) {
        AppendField(out, kParamHField, event.paramH);
    } else if (extended != implied.extended) {
        out += ' ';
        out += kExtendedField;
        out += extended ? "=1" : "=0";
    }
    if (event.message != modifiers.KeyMessage(vk, down)) {
        AppendField(out, kMessageField, event.message);
    }
    if (event.hwnd != 0) {
        AppendField(out, kHwndField, event.hwnd);
    }
}

// A move to a position or by a distance: two signed numbers either way.
void AppendMove(std::string& out, std::string_view word, const OlvaneEventMsg& event) {
    out += word;
    AppendPosition(out, event);
    if (event.hwnd != 0) {
        AppendField(out, kHwndField, event.hwnd);
    }
}

bool AppendButton(std::string& out, const OlvaneEventMsg& event) {
    for (const Button& button : kButtons) {
        if (event.message < button.down || event.message > button.down + 2) {
            continue;
        }
        // The two X buttons share their messages; any hwnd but 2 is written as x1's.
        if (button.hwnd == 1 && event.hwnd == 2) {
            continue;
        }
        out += kButtonActions[event.message - button.down];
        out += ' ';
        out += button.name;
        AppendPlace(out, event);
        if (event.hwnd != button.hwnd) {
            AppendField(out, kHwndField, event.hwnd);
        }
        return true;
    }
    return false;
}

void AppendWheel(std::string& out, const OlvaneEventMsg& event) {
    const std::int64_t delta = static_cast<std::int32_t>(event.hwnd);
    const bool vertical = event.message == kWmMouseWheel;
    const bool forward = delta >= 0;
    const std::int64_t notches = (forward ? delta : -delta) / kWheelNotch;
    out += "wheel ";
    out += vertical ? (forward ? "up " : "down ") : (forward ? "right " : "left ");
    AppendSigned(out, notches);
    AppendPlace(out, event);
    if (notches * kWheelNotch != (forward ? delta : -delta)) {
        out += ' ';
        out += kHwndField;
        out += '=';
        AppendSigned(out, delta);
    }
}

void AppendOther(std::string& out, const OlvaneEventMsg& event) {
    out += "other ";
    AppendHex(out, event.message, 4);
    if (event.paramL != 0) {
        AppendField(out, kParamLField, event.paramL);
    }
    if (event.paramH != 0) {
        AppendField(out, kParamHField, event.paramH);
    }
    if (event.hwnd != 0) {
        AppendField(out, kHwndField, event.hwnd);
    }
}

}  // namespace

std::string WriteTextForm(const Macro& events) {
    std::string out;
    out.reserve(64 + events.size() * 28);
    out += kFormatName;
    out += ' ';
    AppendSigned(out, kFormatVersion);
    out += "\n# gap-ms event arguments [field=value]... (docs/macro-text.md)\n";
    ModifierState modifiers;
    std::uint32_t previous = 0;
    for (const OlvaneEventMsg& event : events) {
        // The gap is the difference modulo 2^32: a clock that wraps gives a
        // small gap, one that goes back a negative one.
        AppendSigned(out, static_cast<std::int32_t>(event.time - previous));
        out += ' ';
        switch (ClassOf(event.message)) {
            case InputClass::Key:
                AppendKey(out, event, modifiers);
                break;
            case InputClass::Pointer:
                AppendMove(out, kMoveWord, event);
                break;
            case InputClass::RelativeMotion:
                AppendMove(out, kMoveByWord, event);
                break;
            case InputClass::Wheel:
                AppendWheel(out, event);
                break;
            case InputClass::Button:
                if (!AppendButton(out, event)) {
                    AppendOther(out, event);
                }
                break;
            case InputClass::NoInput:
                AppendOther(out, event);
                break;
        }
        out += '\n';
        modifiers.Apply(event);
        previous = event.time;
    }
    return out;
}

}  // namespace olvane::cli
