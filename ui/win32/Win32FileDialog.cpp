#include "Win32FileDialog.h"

#include <commdlg.h>
#include <windows.h>

#include <vector>

namespace olvane::win32 {

bool Win32FileDialog::ChooseFileToOpen(const std::string& /*defaultExtension*/, std::string& path) {
    // Room for a long path; the dialog fails rather than cut a longer one.
    std::vector<char> chosen(32768, '\0');
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = context_.mainWindow;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (!GetOpenFileNameA(&dialog)) {
        return false;
    }
    path = chosen.data();
    return true;
}

}  // namespace olvane::win32
