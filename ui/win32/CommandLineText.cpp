#include "CommandLineText.h"

namespace olvane::win32 {

std::string TextAfterProgramName(const char* commandLine) {
    if (commandLine == nullptr) {
        return {};
    }
    const char* p = commandLine;
    bool quoted = false;
    for (; *p != '\0'; ++p) {
        if (*p == '"') {
            quoted = !quoted;
        } else if (!quoted && (*p == ' ' || *p == '\t')) {
            break;
        }
    }
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

}  // namespace olvane::win32
