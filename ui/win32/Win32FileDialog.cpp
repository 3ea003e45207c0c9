#include "Win32FileDialog.h"

#include <commdlg.h>
#include <windows.h>

#include <vector>

#include "WideText.h"

namespace olvane::win32 {

bool Win32FileDialog::ChooseFileToOpen(const std::string& /*defaultExtension*/, std::string& path) {
    // Room for a long path; the dialog fails rather than cut a longer one.
    std::vector<wchar_t> chosen(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = context_.mainWindow;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return false;
    }
    path = Utf8FromWide(chosen.data());
    return true;
}

}  // namespace olvane::win32
