#include "Console.h"

#include <unistd.h>

namespace olvane::cli {

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace olvane::cli
