#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunTransform(const std::vector<std::string>&) {
    return Fail("transform: not built yet");
}

}  // namespace olvane::cli
