#include "DialogTestFixture.h"

#include <commctrl.h>

namespace olvane::win32::test {

std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ItemTextOf(HWND dialog, int id) {
    return TextOf(GetDlgItem(dialog, id));
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool IsCheckedItem(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Click(HWND dialog, int id) {
    // BM_CLICK wants its dialog active, as a real click would make it.
    SetActiveWindow(dialog);
    SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
}

std::string StatusBarText(HWND mainWindow) {
    HWND bar = GetDlgItem(mainWindow, 123);
    const LRESULT lengthAndType = SendMessageA(bar, SB_GETTEXTLENGTHA, 0, 0);
    std::string text(LOWORD(lengthAndType) + 1, '\0');
    SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(lengthAndType));
    return text;
}

bool HotkeyIsFree(UINT modifiers, UINT virtualKey) {
    constexpr int kProbeId = 0x7777;
    if (!RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey)) {
        return false;
    }
    UnregisterHotKey(nullptr, kProbeId);
    return true;
}

}  // namespace olvane::win32::test
