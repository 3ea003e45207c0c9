#include "OptionsFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "ConfigBase.h"

namespace olvane {
namespace {

std::string AccountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr && found->pw_dir != nullptr ? std::string(found->pw_dir)
                                                        : std::string();
}

// Like mkdir -p: every missing level is made; levels that exist are fine. The
// folders hold personal settings, so only their owner may read them.
void CreateFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
}

}  // namespace

std::string OptionsFolder() {
    const std::string base =
        ConfigBase(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), AccountHome);
    if (base.empty()) {
        return {};
    }
    std::string folder = base + "/Olvane/";
    CreateFolders(folder);
    return folder;
}

}  // namespace olvane
