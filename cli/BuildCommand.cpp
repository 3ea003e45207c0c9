#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunBuild(const std::vector<std::string>&) {
    return Fail("build: not built yet");
}

}  // namespace olvane::cli
