// olvane-cli doctor: which input backend a recording or a playback would use
// here, why, whether one could start, and what it can and cannot reach.

#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "LibraryBackend.h"
#include "MacroFiles.h"
#include "OlvaneLib.h"
#include "Options.h"
#include "Verbs.h"

namespace olvane::cli {

int RunDoctor(const std::vector<std::string>& args) {
    Options options(
        "doctor", "[OPTION]...",
        "Says which input backend a recording or a playback would use here, which rule\n"
        "chose it ('olvane-cli --backend NAME' and OLVANE_BACKEND choose one), whether a\n"
        "session could start, and what it can and cannot record and play on this\n"
        "desktop. Exit status 1 when no session could start.",
        {});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    if (!options.Operands().empty()) {
        return options.UsageError("unexpected '" + options.Operands().front() + "'");
    }
    char text[4096] = {};
    const std::int32_t code = OlvaneDescribeBackend(text, sizeof text);
    const std::string report = text;
    if (!SaveText("-", report)) {
        return kExitError;
    }
    if (code != 0) {
        const std::string ready = DescriptionValue(report, "ready");
        return Fail("no session can start with the " + DescriptionValue(report, "backend") +
                    " backend here" +
                    (ready.rfind("no: ", 0) == 0 ? ": " + ready.substr(4) : std::string()));
    }
    return kExitDone;
}

}  // namespace olvane::cli
