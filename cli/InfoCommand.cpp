#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "ExitStatus.h"
#include "MacroEdits.h"
#include "MacroFiles.h"
#include "ModifierState.h"
#include "Options.h"
#include "PlayedInput.h"
#include "TextFormSyntax.h"
#include "Verbs.h"
#include "keys/ScanCodes.h"

namespace olvane::cli {
namespace {

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string Seconds(std::int64_t milliseconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%lld ms (%.3f s)", static_cast<long long>(milliseconds),
                  static_cast<double>(milliseconds) / 1000.0);
    return text;
}

struct Summary {
    std::map<std::string, std::size_t> kinds;
    std::map<std::uint32_t, std::size_t> unknown;
    std::size_t wheelOddDelta = 0;
    std::size_t wheelCapped = 0;
    std::size_t keysWithoutCode = 0;
    std::size_t backwardGaps = 0;
    std::int64_t duration = 0;
    std::optional<std::int32_t> minX, maxX, minY, maxY;
    bool mouse = false;
    // Relative motion: where it sums to, and how far it goes along the way.
    std::int64_t netX = 0;
    std::int64_t netY = 0;
    double travel = 0;
};

// What the summary counts the record as; empty for a message that is no input.
std::string KindOf(const OlvaneEventMsg& event) {
    const MessageKind* kind = FindMessageKind(event.message);
    switch (kind != nullptr ? kind->inputClass : InputClass::NoInput) {
        case InputClass::Key:
            return kind->down ? "key down" : "key up";
        case InputClass::Pointer:
            return "pointer move";
        case InputClass::RelativeMotion:
            return "relative motion";
        case InputClass::Wheel:
            return kind->vertical ? "vertical wheel" : "horizontal wheel";
        case InputClass::Button:
            for (const text::Button& button : text::kButtons) {
                if (event.message >= button.down && event.message <= button.down + 2 &&
                    (button.hwnd == 0 || (button.hwnd == 2) == (event.hwnd == 2))) {
                    const std::string action(text::kButtonActions[event.message - button.down]);
                    return std::string(button.name) + " button " + action;
                }
            }
            return "";
        case InputClass::NoInput:
            return "";
    }
    return "";
}

Summary Summarise(const Macro& events) {
    Summary summary;
    // A pass waits for the first record from its start, as for every later one.
    std::uint32_t previous = 0;
    for (const OlvaneEventMsg& event : events) {
        const auto gap = static_cast<std::int32_t>(event.time - previous);
        previous = event.time;
        if (gap < 0) {
            ++summary.backwardGaps;  // played at once
        } else {
            summary.duration += gap;
        }
        const std::string kind = KindOf(event);
        if (kind.empty()) {
            ++summary.unknown[event.message];
            continue;
        }
        ++summary.kinds[kind];
        summary.mouse = summary.mouse || IsMouseMessage(event.message);
        if (event.message == kRelativeMotion) {
            const Motion motion = MotionOf(event);
            summary.netX += motion.dx;
            summary.netY += motion.dy;
            summary.travel += std::hypot(static_cast<double>(motion.dx), motion.dy);
        }
        if (IsPositionedMessage(event.message) && !IsWherePointerIs(event)) {
            const auto x = static_cast<std::int32_t>(event.paramL);
            const auto y = static_cast<std::int32_t>(event.paramH);
            summary.minX = std::min(summary.minX.value_or(x), x);
            summary.maxX = std::max(summary.maxX.value_or(x), x);
            summary.minY = std::min(summary.minY.value_or(y), y);
            summary.maxY = std::max(summary.maxY.value_or(y), y);
        }
        if (const std::optional<PlayedWheel> wheel = WheelOf(event)) {
            summary.wheelOddDelta += wheel->wholeNotches ? 0 : 1;
            summary.wheelCapped += wheel->capped ? 1 : 0;
        }
        if (IsKeyMessage(event.message)) {
            const auto vk = static_cast<std::uint8_t>(event.paramL & 0xFF);
            const keys::ScanCode scan{static_cast<std::uint8_t>((event.paramL >> 8) & 0xFF),
                                      (event.paramH & 0x8000) != 0};
            if (vk == 0 && (scan.code == 0 || keys::EvdevOfScanCode(scan) == 0)) {
                ++summary.keysWithoutCode;
            }
        }
    }
    return summary;
}

std::string Describe(const std::string& shown, const Macro& events) {
    const Summary summary = Summarise(events);
    std::string out = "file: " + shown + "\n";
    out += "events: " + std::to_string(events.size()) + "\n";
    for (const auto& [kind, count] : summary.kinds) {
        out += "  " + kind + ": " + std::to_string(count) + "\n";
    }
    if (events.empty()) {
        return out;
    }
    out += "first time: " + std::to_string(events.front().time) + " ms\n";
    out += "last time: " + std::to_string(events.back().time) + " ms\n";
    out += "duration of one pass: " + Seconds(summary.duration) + "\n";
    if (summary.minX) {
        out += "pointer box: x " + std::to_string(*summary.minX) + ".." +
               std::to_string(*summary.maxX) + ", y " + std::to_string(*summary.minY) + ".." +
               std::to_string(*summary.maxY) + "\n";
    } else if (summary.mouse) {
        out += "pointer box: none (no screen positions)\n";
    } else {
        out += "pointer box: none (no mouse events)\n";
    }
    if (summary.kinds.count("relative motion") > 0) {
        out += "relative motion: net " + std::to_string(summary.netX) + "," +
               std::to_string(summary.netY) + ", travel " +
               std::to_string(std::llround(summary.travel)) + " (in counts)\n";
    }
    std::string notPlayed;
    constexpr std::size_t kListed = 10;
    std::size_t listed = 0;
    for (const auto& [message, count] : summary.unknown) {
        if (++listed > kListed) {
            notPlayed += "  and " + std::to_string(summary.unknown.size() - kListed) +
                         " more unknown messages\n";
            break;
        }
        notPlayed += "  " + std::to_string(count) + " unknown message" + (count == 1 ? "" : "s") +
                     " " + Hex(message) + " (played as nothing, their time still taken)\n";
    }
    if (summary.wheelOddDelta > 0) {
        notPlayed += "  " + std::to_string(summary.wheelOddDelta) +
                     " wheel record(s) whose delta is no whole number of notches (each "
                     "played as one notch forward)\n";
    }
    if (summary.wheelCapped > 0) {
        notPlayed += "  " + std::to_string(summary.wheelCapped) + " wheel record(s) of more than " +
                     std::to_string(kMaxPlayedNotches) + " notches (played as " +
                     std::to_string(kMaxPlayedNotches) + ")\n";
    }
    if (summary.keysWithoutCode > 0) {
        notPlayed += "  " + std::to_string(summary.keysWithoutCode) +
                     " key record(s) naming no key (no virtual-key code, no standard scan code)\n";
    }
    if (summary.backwardGaps > 0) {
        notPlayed += "  " + std::to_string(summary.backwardGaps) +
                     " record(s) whose time goes back (played at once)\n";
    }
    out += notPlayed.empty() ? "not played as recorded: nothing\n"
                             : "not played as recorded:\n" + notPlayed;
    return out;
}

}  // namespace

int RunInfo(const std::vector<std::string>& args) {
    Options options(
        "info", "[OPTION]... FILE|-",
        "Summarises the macro FILE: its events by kind, the times of the first and the\n"
        "last, how long one pass plays, the pointer's bounding box, where relative\n"
        "motion sums to and how far it travels, and whatever playback would not play\n"
        "as recorded.",
        {});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    const std::optional<std::string> macroFile = options.OneMacroFile();
    if (!macroFile) {
        return kExitUsage;
    }
    const std::string& path = *macroFile;
    Macro events;
    if (!LoadMacro(path, events)) {
        return kExitError;
    }
    return SaveText("-", Describe(ShownName(path, false), events)) ? kExitDone : kExitError;
}

}  // namespace olvane::cli
