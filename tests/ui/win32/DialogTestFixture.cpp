#include "DialogTestFixture.h"

#include <commctrl.h>

#include "WideText.h"

namespace olvane::win32::test {

std::string TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, sizeof text / sizeof text[0]);
    return Utf8FromWide(text);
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
    const LRESULT lengthAndType = SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0);
    std::wstring text(LOWORD(lengthAndType) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(LOWORD(lengthAndType));
    return Utf8FromWide(text);
}

void ExpectControlsAt(HWND dialog, std::initializer_list<TemplatePlace> places) {
    for (const TemplatePlace& place : places) {
        HWND control = GetDlgItem(dialog, place.id);
        ASSERT_NE(control, nullptr) << place.id;
        // The dialog manager converts the position and the size each on its own.
        RECT expected{place.x, place.y, place.width, place.height};
        MapDialogRect(dialog, &expected);
        expected.right += expected.left;
        expected.bottom += expected.top;
        RECT actual{};
        GetWindowRect(control, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left) << place.id;
        EXPECT_EQ(actual.top, expected.top) << place.id;
        EXPECT_EQ(actual.right, expected.right) << place.id;
        EXPECT_EQ(actual.bottom, expected.bottom) << place.id;
    }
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
