#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "MacroEdits.h"
#include "MacroFiles.h"
#include "NumberText.h"
#include "Options.h"
#include "Verbs.h"

namespace olvane::cli {
namespace {

// "A,B": two whole numbers, each within [min, max].
bool ParsePair(std::string_view text, std::int64_t min, std::int64_t max,
               std::optional<std::int64_t>& a, std::optional<std::int64_t>& b) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    a = ParseInteger(text.substr(0, comma));
    b = ParseInteger(text.substr(comma + 1));
    const auto within = [min, max](std::int64_t value) { return value >= min && value <= max; };
    return a && b && within(*a) && within(*b);
}

}  // namespace

int RunTransform(const std::vector<std::string>& args) {
    Options options(
        "transform", "[OPTION]... IN|- -o OUT|-",
        "Writes the macro IN, changed, to OUT. The changes apply in this order, whatever\n"
        "the order of the options: --ignore-mouse, --to-relative or --to-absolute,\n"
        "--trim, --simplify, --offset, --speed.",
        {{"output", 'o', "OUT", "the macro file to write ('-': standard output)"},
         {"ignore-mouse", 0, "", "drop every mouse event"},
         {"to-relative", 0, "",
          "turn pointer moves into relative motion, for games (the first\n"
          "position stays, so that the start holds; buttons and wheels\n"
          "then happen where the pointer is)"},
         {"to-absolute", 0, "X,Y",
          "turn relative motion into pointer moves, for the desktop: the\n"
          "positions it sums to from X,Y (buttons and wheels where the\n"
          "pointer is get its position)"},
         {"trim", 0, "",
          "drop the idle start, and whatever follows the last event that\nchanges anything"},
         {"simplify", 0, "PIXELS",
          "drop pointer moves closer than PIXELS to the last move kept\n"
          "(not the move before a button or wheel event, not the last move)"},
         {"offset", 0, "DX,DY", "move every pointer position by DX, DY pixels"},
         {"speed", 0, "F", "play F times as fast: every gap divided by F (0.05 to 20)"}});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    const std::optional<std::string> macroFile = options.OneMacroFile();
    if (!macroFile) {
        return kExitUsage;
    }
    const std::optional<std::string> output = options.Value("output");
    if (!output) {
        return options.UsageError("no output file given (-o OUT)");
    }
    const std::optional<double> speed = options.Decimal("speed", 0.05, 20, 1);
    const std::optional<double> pixels = options.Decimal("simplify", 0, 1e9, 0);
    if (!speed || !pixels) {
        return kExitUsage;
    }
    std::optional<std::int64_t> dx, dy;
    if (const std::optional<std::string> offset = options.Value("offset")) {
        constexpr std::int64_t kLimit = 0xFFFFFFFFll;
        if (!ParsePair(*offset, -kLimit, kLimit, dx, dy)) {
            return options.UsageError("--offset wants DX,DY (two whole numbers), not '" + *offset +
                                      "'");
        }
    }
    std::optional<std::int64_t> startX, startY;
    if (const std::optional<std::string> start = options.Value("to-absolute")) {
        if (!ParsePair(*start, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max(), startX, startY)) {
            return options.UsageError(
                "--to-absolute wants X,Y (a position: two whole numbers), "
                "not '" +
                *start + "'");
        }
        if (options.Has("to-relative")) {
            return options.UsageError("--to-relative and --to-absolute go opposite ways");
        }
    }

    Macro events;
    if (!LoadMacro(*macroFile, events)) {
        return kExitError;
    }
    if (options.Has("ignore-mouse")) {
        DropMouse(events);
    }
    std::size_t heldMotion = 0;
    if (options.Has("to-relative")) {
        heldMotion = ToRelative(events);
    } else if (startX) {
        heldMotion = ToAbsolute(events, static_cast<std::int32_t>(*startX),
                                static_cast<std::int32_t>(*startY));
    }
    if (heldMotion > 0) {
        Warn(std::to_string(heldMotion) +
             " distance(s) or position(s) would leave the 32-bit range and were held at its edge");
    }
    if (options.Has("trim")) {
        Trim(events);
    }
    if (options.Has("simplify")) {
        Simplify(events, *pixels);
    }
    if (dx) {
        if (const std::size_t held = Offset(events, *dx, *dy); held > 0) {
            Warn(std::to_string(held) +
                 " position(s) would leave the 32-bit range and were held at its edge");
        }
    }
    if (options.Has("speed")) {
        ChangeSpeed(events, *speed);
    }
    return SaveMacro(*output, events) ? kExitDone : kExitError;
}

}  // namespace olvane::cli
