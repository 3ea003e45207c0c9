#include "AboutWindow.h"

#include "AboutDialog.h"
#include "DialogItems.h"
#include "Resource.h"
#include "Resources.h"
#include "WindowObject.h"

namespace olvane::win32 {

static_assert(IDD_ABOUT == kAboutTemplate && IDC_LINKS == kIdAboutLinks);

int AboutWindow::RunModal(AboutDialog& owner) {
    dialog = &owner;
    const INT_PTR result =
        DialogBoxParamA(context.instance, MAKEINTRESOURCEA(IDD_ABOUT), context.mainWindow,
                        &AboutWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    dialog = nullptr;
    window = nullptr;
    return result == IDOK ? kIdOk : kIdCancel;
}

INT_PTR CALLBACK AboutWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AboutWindow* self =
        WindowObject<AboutWindow>::Find(window, message, lParam, &AboutWindow::window);
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        return self->dialog->OnInitDialog() ? TRUE : FALSE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(window, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void AboutWindow::SetText(int id, const std::string& text) {
    SetItemText(window, id, text);
}

}  // namespace olvane::win32
