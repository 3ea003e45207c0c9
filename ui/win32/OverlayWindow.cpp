#include "OverlayWindow.h"

#include "DialogItems.h"
#include "Resource.h"
#include "Resources.h"
#include "StatusWindow.h"
#include "WindowObject.h"

namespace olvane::win32 {

static_assert(IDD_OVERLAY == kStatusTemplate);
static_assert(IDC_OVERLAY_TITLE == kIdOverlayTitle && IDC_OVERLAY_STATE == kIdOverlayState &&
              IDC_OVERLAY_TIME == kIdOverlayTime && IDC_OVERLAY_PROGRESS == kIdOverlayProgress);

OverlayWindow::~OverlayWindow() {
    if (window_ != nullptr) {
        // The timer goes with the window, so no tick reaches a dead overlay.
        WindowObject<OverlayWindow>::Forget(window_);
        DestroyWindow(window_);
    }
}

void OverlayWindow::Create(StatusWindow& owner) {
    overlay_ = &owner;
    CreateDialogParamW(context_.instance, MAKEINTRESOURCEW(IDD_OVERLAY), context_.mainWindow,
                       &OverlayWindow::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK OverlayWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    OverlayWindow* self =
        WindowObject<OverlayWindow>::Find(window, message, lParam, &OverlayWindow::window_);
    if (self == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        self->overlay_->OnInitDialog();
        // FALSE whatever the dialog logic asks: the system's default focus would
        // go to the first label, and giving a control the focus activates its
        // window. The overlay would then take the keyboard from the user's
        // window (under Wine the typed keys went to that label).
        return FALSE;
    }
    switch (message) {
        case WM_TIMER:
            self->overlay_->OnTimer(static_cast<int>(wParam));
            return TRUE;
        case WM_MOUSEACTIVATE:
            // A click that does reach the overlay must not take the activation
            // from the user's window either.
            SetWindowLongPtrA(window, DWLP_MSGRESULT, MA_NOACTIVATE);
            return TRUE;
        default:
            return FALSE;
    }
}

void OverlayWindow::ShowNoActivate() {
    ShowWindow(window_, SW_SHOWNOACTIVATE);
}

HFONT OverlayWindow::FontFor(const FontSpec& spec) {
    for (const MadeFont& made : fonts_) {
        if (made.spec.face == spec.face && made.spec.tenthsOfPoint == spec.tenthsOfPoint) {
            return made.font.get();
        }
    }
    fonts_.push_back({spec, CreatePointFont(spec.tenthsOfPoint, spec.face.c_str())});
    return fonts_.back().font.get();
}

void OverlayWindow::SetLabelFont(int id, const FontSpec& spec) {
    HFONT font = FontFor(spec);
    if (font != nullptr) {
        SendDlgItemMessageA(window_, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void OverlayWindow::SetOpacity(std::uint8_t alpha) {
    SetLayeredWindowAttributes(window_, 0, alpha, LWA_ALPHA);
}

void OverlayWindow::MoveToTopRight() {
    RECT own{};
    GetWindowRect(window_, &own);
    WINDOWINFO desktop{};
    desktop.cbSize = sizeof desktop;
    GetWindowInfo(GetDesktopWindow(), &desktop);
    // The desktop window's client covers the primary screen only.
    const int x = desktop.rcClient.right - (own.right - own.left);
    // The overlay never takes the activation: raising it must not ask for it.
    SetWindowPos(window_, HWND_TOPMOST, x, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void OverlayWindow::ShowLabel(int id, bool show) {
    ShowItem(window_, id, show);
}

void OverlayWindow::StartTimer(int id, std::uint32_t periodMs) {
    SetTimer(window_, static_cast<UINT_PTR>(id), periodMs, nullptr);
}

void OverlayWindow::SetLabelText(int id, const std::string& text) {
    SetItemText(window_, id, text);
}

}  // namespace olvane::win32
