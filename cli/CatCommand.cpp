#include "ExitStatus.h"
#include "MacroEdits.h"
#include "MacroFiles.h"
#include "Options.h"
#include "Verbs.h"

namespace olvane::cli {

int RunCat(const std::vector<std::string>& args) {
    Options options("cat", "[OPTION]... A B... -o OUT|-",
                    "Joins the macros A, B, ... into OUT, one after the other: each keeps its own\n"
                    "gaps, its first event following the last of the one before after its own\n"
                    "lead-in. One of them may be '-' (standard input).",
                    {{"output", 'o', "OUT", "the macro file to write ('-': standard output)"}});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    if (options.Operands().empty()) {
        return options.UsageError("no macro files given");
    }
    const std::optional<std::string> output = options.Value("output");
    if (!output) {
        return options.UsageError("no output file given (-o OUT)");
    }
    int fromStdin = 0;
    for (const std::string& path : options.Operands()) {
        fromStdin += path == "-" ? 1 : 0;
    }
    if (fromStdin > 1) {
        return options.UsageError("standard input can be read only once");
    }
    Macro joined;
    for (const std::string& path : options.Operands()) {
        Macro next;
        if (!LoadMacro(path, next)) {
            return kExitError;
        }
        Append(joined, next);
    }
    return SaveMacro(*output, joined) ? kExitDone : kExitError;
}

}  // namespace olvane::cli
