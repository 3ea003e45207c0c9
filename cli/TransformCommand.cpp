#include <cmath>

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "MacroEdits.h"
#include "MacroFiles.h"
#include "NumberText.h"
#include "Options.h"
#include "Verbs.h"

namespace olvane::cli {

int RunTransform(const std::vector<std::string>& args) {
    Options options(
        "transform", "[OPTION]... IN|- -o OUT|-",
        "Writes the macro IN, changed, to OUT. The changes apply in this order, whatever\n"
        "the order of the options: --ignore-mouse, --trim, --simplify, --offset, --speed.",
        {{"output", 'o', "OUT", "the macro file to write ('-': standard output)"},
         {"ignore-mouse", 0, "", "drop every mouse event"},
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
        const std::size_t comma = offset->find(',');
        if (comma != std::string::npos) {
            dx = ParseInteger(std::string_view(*offset).substr(0, comma));
            dy = ParseInteger(std::string_view(*offset).substr(comma + 1));
        }
        constexpr std::int64_t kLimit = 0xFFFFFFFFll;
        if (!dx || !dy || std::llabs(*dx) > kLimit || std::llabs(*dy) > kLimit) {
            return options.UsageError("--offset wants DX,DY (two whole numbers), not '" + *offset +
                                      "'");
        }
    }

    Macro events;
    if (!LoadMacro(*macroFile, events)) {
        return kExitError;
    }
    if (options.Has("ignore-mouse")) {
        DropMouse(events);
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
