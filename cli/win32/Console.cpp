#include "Console.h"

#include <io.h>
#include <stdio.h>

namespace olvane::cli {

bool StderrIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

}  // namespace olvane::cli
