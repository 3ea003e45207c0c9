#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunInfo(const std::vector<std::string>&) {
    return Fail("info: not built yet");
}

}  // namespace olvane::cli
