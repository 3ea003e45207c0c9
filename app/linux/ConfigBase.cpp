#include "ConfigBase.h"

namespace olvane {
namespace {

// Relative values are ignored rather than resolved: they would make the
// settings follow the current directory, which is never what the user meant.
bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::string ConfigBase(const char* xdgConfigHome, const char* home,
                       const std::function<std::string()>& accountHome) {
    if (IsAbsolute(xdgConfigHome)) {
        return WithoutTrailingSlashes(xdgConfigHome);
    }
    std::string homeFolder;
    if (IsAbsolute(home)) {
        homeFolder = home;
    } else if (accountHome) {
        homeFolder = accountHome();
        if (!IsAbsolute(homeFolder.c_str())) {
            return {};
        }
    } else {
        return {};
    }
    homeFolder = WithoutTrailingSlashes(std::move(homeFolder));
    return (homeFolder == "/" ? "" : homeFolder) + "/.config";
}

}  // namespace olvane
