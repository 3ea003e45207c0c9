#include "Diagnostics.h"
#include "ExitStatus.h"
#include "MacroFiles.h"
#include "Options.h"
#include "TextForm.h"
#include "Verbs.h"

namespace olvane::cli {

int RunDump(const std::vector<std::string>& args) {
    Options options("dump", "[OPTION]... FILE|-",
                    "Writes the macro FILE in the text form (docs/macro-text.md), one event a\n"
                    "line, for reading, diffing and editing; 'olvane-cli build' turns it back.",
                    {{"output", 'o', "TEXT", "write to TEXT instead of standard output"}});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    const std::optional<std::string> macroFile = options.OneMacroFile();
    if (!macroFile) {
        return kExitUsage;
    }
    Macro events;
    if (!LoadMacro(*macroFile, events)) {
        return kExitError;
    }
    return SaveText(options.Value("output").value_or("-"), WriteTextForm(events)) ? kExitDone
                                                                                  : kExitError;
}

}  // namespace olvane::cli
