#include "AboutWindow.h"

#include "AboutDialog.h"
#include "DialogItems.h"
#include "Resource.h"
#include "Resources.h"
#include "WindowObject.h"

namespace olvane::win32 {

static_assert(IDD_ABOUT == kAboutTemplate && IDC_LINKS == kIdAboutLinks);

int AboutWindow::RunModal(AboutDialog& owner) {
    dialog_ = &owner;
    const INT_PTR result =
        DialogBoxParamW(context_.instance, MAKEINTRESOURCEW(IDD_ABOUT), context_.mainWindow,
                        &AboutWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    dialog_ = nullptr;
    window_ = nullptr;
    return result == IDOK ? kIdOk : kIdCancel;
}

INT_PTR CALLBACK AboutWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AboutWindow* self =
        WindowObject<AboutWindow>::Find(window, message, lParam, &AboutWindow::window_);
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        return self->dialog_->OnInitDialog() ? TRUE : FALSE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(window, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void AboutWindow::SetText(int id, const std::string& text) {
    SetItemText(window_, id, text);
}

}  // namespace olvane::win32
