#include "Diagnostics.h"
#include "ExitStatus.h"
#include "LayoutInUse.h"
#include "MacroFiles.h"
#include "Options.h"
#include "TextForm.h"
#include "Verbs.h"

namespace olvane::cli {

int RunBuild(const std::vector<std::string>& args) {
    Options options("build", "[OPTION]... TEXT|- -o FILE|-",
                    "Turns the text form TEXT (as 'olvane-cli dump' writes it, edited or not)\n"
                    "into the macro file FILE. A line it cannot read is an error naming the\n"
                    "line and the column; FILE is then left as it was. Lines that type (type,\n"
                    "key, click) take the X display's keyboard layout (the US layout without one).",
                    {{"output", 'o', "FILE", "the macro file to write ('-': standard output)"},
                     {"type-delay", 0, "MS",
                      "milliseconds per keystroke of the lines that type (default 12)"}});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    if (options.Operands().size() != 1) {
        return options.UsageError(options.Operands().empty() ? "no text given"
                                                             : "one text at a time");
    }
    const std::optional<std::string> output = options.Value("output");
    if (!output) {
        return options.UsageError("no output file given (-o FILE)");
    }
    const std::string& input = options.Operands()[0];
    std::string text;
    if (!LoadText(input, text)) {
        return kExitError;
    }
    const std::optional<std::int64_t> delay =
        options.Integer("type-delay", 0, 60000, kKeystrokeDelayMs);
    if (!delay) {
        return kExitUsage;
    }
    Macro events;
    TextFormError error;
    LayoutInUse layout;
    const TypingRules typing{[&layout]() -> const KeyboardLayout& { return layout.Get(); },
                             static_cast<std::uint32_t>(*delay)};
    const bool read = ReadTextForm(text, events, error, typing);
    layout.WarnIfAssumed();
    if (!read) {
        return Fail(ShownName(input, false) + ":" + std::to_string(error.line) + ":" +
                    std::to_string(error.column) + ": " + error.message);
    }
    return SaveMacro(*output, events) ? kExitDone : kExitError;
}

}  // namespace olvane::cli
