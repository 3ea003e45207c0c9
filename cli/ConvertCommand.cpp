#include "Diagnostics.h"
#include "Verbs.h"

namespace olvane::cli {

int RunConvert(const std::vector<std::string>&) {
    return Fail("convert: not built yet");
}

}  // namespace olvane::cli
