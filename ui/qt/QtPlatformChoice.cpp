#include "QtPlatformChoice.h"

namespace olvane {
namespace {

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string QtPlatformToAskFor(const char* waylandDisplay, const char* xDisplay,
                               const char* qpaPlatform) {
    if (Set(waylandDisplay) && Set(xDisplay) && !Set(qpaPlatform)) {
        return "xcb";
    }
    return {};
}

}  // namespace olvane
