#include "OptionsFolder.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

namespace olvane {

std::string OptionsFolder() {
    char appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return {};
    }
    std::string folder = std::string(appData) + "\\Olvane\\";
    // Fails harmlessly when the folder exists; when it cannot be made, opening
    // the file in it fails and the store keeps its defaults.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

}  // namespace olvane
