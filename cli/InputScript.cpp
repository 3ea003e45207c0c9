// The shell-script half of ForeignFormats.h.

#include <cstdio>
#include <optional>

#include "ForeignFormats.h"
#include "KeyNames.h"
#include "MacroEdits.h"
#include "ModifierState.h"
#include "PlayedInput.h"
#include "TextFormSyntax.h"

namespace olvane::cli {
namespace {

constexpr std::uint32_t kWmMouseMove = 0x0200;
constexpr const char* kTool = "xdotool";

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
        if (IsKeyMessage(event.message)) {
            const KeyName* key =
                NameOfKey(static_cast<std::uint8_t>(event.paramL & 0xFF),
                          x11::ScanCode{static_cast<std::uint8_t>((event.paramL >> 8) & 0xFF),
                                        (event.paramH & text::kExtendedFlag) != 0});
            if (key == nullptr || key->keysym.empty()) {
                report.Note("key without an X keysym name (left out)");
                continue;
            }
            Command(out, std::string(IsKeyDownMessage(event.message) ? "keydown " : "keyup ") +
                             std::string(key->keysym));
            continue;
        }
        if (!IsPointerMessage(event.message)) {
            report.Note("record of a message that is no input (left out)");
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

}  // namespace olvane::cli
