#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunDump(const std::vector<std::string>&) {
    return Fail("dump: not built yet");
}

}  // namespace olvane::cli
