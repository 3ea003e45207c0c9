#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunCat(const std::vector<std::string>&) {
    return Fail("cat: not built yet");
}

}  // namespace olvane::cli
