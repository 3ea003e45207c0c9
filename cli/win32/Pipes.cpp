// Windows names no pipes by the paths a user gives: a file is a file there.

#include "Pipes.h"

namespace olvane::cli {

bool IsPipe(const std::string&) {
    return false;
}

int ReadPipe(const std::string&, std::string&) {
    return 0;
}

}  // namespace olvane::cli
