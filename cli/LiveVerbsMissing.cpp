// Stands in for the play and record verbs until PlayCommand.cpp and
// RecordCommand.cpp exist. Whoever adds those two files deletes this one and
// replaces it in olvane_cli_live_sources (cli/CMakeLists.txt).

#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunPlay(const std::vector<std::string>&) {
    return Fail("play: not built into this program");
}

int RunRecord(const std::vector<std::string>&) {
    return Fail("record: not built into this program");
}

}  // namespace olvane::cli
