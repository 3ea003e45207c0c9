#include "OptionsWindow.h"

#include <commctrl.h>

#include "DialogItems.h"
#include "OptionsDialog.h"
#include "Resource.h"
#include "Resources.h"
#include "WindowObject.h"

namespace olvane::win32 {

static_assert(IDD_OPTIONS == kOptionsTemplate);
static_assert(IDC_RECORDED_SPEED == kIdRecordedSpeed && IDC_OWN_SPEED == kIdOwnSpeed &&
              IDC_INTERVAL == kIdInterval && IDC_ADD_TO_RECORDED == kIdAddToRecordedTime &&
              IDC_REPEAT_COUNT == kIdRepeatCount && IDC_REPEAT == kIdRepeatPlayback &&
              IDC_IGNORE_MOUSE == kIdIgnoreMouse && IDC_RECORD_HOTKEY == kIdRecordHotkey &&
              IDC_PLAYBACK_HOTKEY == kIdPlaybackHotkey &&
              IDC_CLOSE_AFTER == kIdCloseAfterPlayback && IDC_RELATIVE_MOUSE == kIdRelativeMouse);
static_assert(HOTKEYF_SHIFT == kHotkeyfShift && HOTKEYF_CONTROL == kHotkeyfControl &&
              HOTKEYF_ALT == kHotkeyfAlt && HOTKEYF_EXT == kHotkeyfExt);
static_assert(IDOK == kIdOk && IDCANCEL == kIdCancel);

int OptionsWindow::RunModal(OptionsDialog& owner) {
    dialog_ = &owner;
    const INT_PTR result =
        DialogBoxParamW(context_.instance, MAKEINTRESOURCEW(IDD_OPTIONS), context_.mainWindow,
                        &OptionsWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    dialog_ = nullptr;
    window_ = nullptr;
    return result == IDOK ? kIdOk : kIdCancel;
}

INT_PTR CALLBACK OptionsWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    OptionsWindow* self =
        WindowObject<OptionsWindow>::Find(window, message, lParam, &OptionsWindow::window_);
    if (self == nullptr || self->dialog_ == nullptr) {
        return FALSE;
    }
    return self->Handle(message, wParam);
}

INT_PTR OptionsWindow::Handle(UINT message, WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        return dialog_->OnInitDialog() ? TRUE : FALSE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return FALSE;
    }
    switch (LOWORD(wParam)) {
        case IDOK:
            dialog_->OnOK();
            return TRUE;
        // Cancel, Escape and the close box (which the dialog manager turns
        // into IDCANCEL) save nothing.
        case IDCANCEL:
            ::EndDialog(window_, IDCANCEL);
            return TRUE;
        case IDC_RECORDED_SPEED:
            dialog_->OnRecordedSpeed();
            return TRUE;
        case IDC_OWN_SPEED:
            dialog_->OnOwnSpeed();
            return TRUE;
        case IDC_REPEAT:
            dialog_->OnRepeatPlayback();
            return TRUE;
        default:
            return FALSE;
    }
}

bool OptionsWindow::IsChecked(int id) {
    return IsItemChecked(window_, id);
}

void OptionsWindow::SetChecked(int id, bool checked) {
    CheckItem(window_, id, checked);
}

void OptionsWindow::EnableControl(int id, bool enable) {
    EnableItem(window_, id, enable);
}

std::string OptionsWindow::GetText(int id) {
    return ItemText(window_, id);
}

void OptionsWindow::SetText(int id, const std::string& text) {
    SetItemText(window_, id, text);
}

std::uint16_t OptionsWindow::GetHotkeyValue(int id) {
    return ItemHotkey(window_, id);
}

void OptionsWindow::SetHotkeyValue(int id, std::uint16_t value) {
    SetItemHotkey(window_, id, value);
}

void OptionsWindow::ShowErrorMessage(const std::string& text, const std::string& caption) {
    ShowMessageBoxOf(window_, text, caption, MB_OK | MB_ICONERROR);
}

void OptionsWindow::EndDialog(int result) {
    ::EndDialog(window_, result);
}

}  // namespace olvane::win32
