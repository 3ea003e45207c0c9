#include "OptionsFolder.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "WideText.h"

namespace olvane {

std::string OptionsFolder() {
    // Wide: a user's folder may have a name outside the ANSI code page.
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return {};
    }
    const std::wstring folder = std::wstring(appData) + L"\\Olvane\\";
    // Fails harmlessly when the folder exists; when it cannot be made, opening
    // the file in it fails and the store keeps its defaults.
    CreateDirectoryW(folder.c_str(), nullptr);
    return Utf8FromWide(folder);
}

}  // namespace olvane
