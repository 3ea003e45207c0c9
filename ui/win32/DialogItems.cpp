#include "DialogItems.h"

#include <commctrl.h>

#include "WideText.h"

namespace olvane::win32 {

std::string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(item);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8FromWide(text);
}

void SetItemText(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextW(dialog, id, WideFromUtf8(text).c_str());
}

bool IsItemChecked(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckItem(HWND dialog, int id, bool checked) {
    SendDlgItemMessageA(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void EnableItem(HWND dialog, int id, bool enable) {
    EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

void ShowItem(HWND dialog, int id, bool show) {
    ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

std::uint16_t ItemHotkey(HWND dialog, int id) {
    return static_cast<std::uint16_t>(SendDlgItemMessageA(dialog, id, HKM_GETHOTKEY, 0, 0));
}

void SetItemHotkey(HWND dialog, int id, std::uint16_t value) {
    SendDlgItemMessageA(dialog, id, HKM_SETHOTKEY, value, 0);
}

int ShowMessageBoxOf(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), type);
}

}  // namespace olvane::win32
