#include "MainWindow.h"

#include <commctrl.h>

#include "DialogItems.h"
#include "OlvaneDialog2.h"
#include "Resource.h"
#include "Resources.h"
#include "StatusTextFit.h"
#include "WideText.h"
#include "Win32ForegroundWindow.h"
#include "WindowObject.h"

namespace olvane::win32 {

static_assert(IDD_MAIN == kMainTemplate && IDI_OLVANE == kIconResource);
static_assert(IDC_FILENAME == kIdFileName && IDC_BROWSE == kIdBrowse && IDC_RECORD == kIdRecord &&
              IDC_PLAYBACK == kIdPlayback && IDC_OPTIONS == kIdOptions && IDC_ABOUT == kIdAbout &&
              IDC_STATUSBAR == kIdStatusBar);
static_assert(kWmClose == WM_CLOSE && kIdOk == IDOK && kIdCancel == IDCANCEL);

namespace {
// WS_CHILD | WS_VISIBLE | CCS_BOTTOM: a visible child docked along the bottom.
constexpr DWORD kStatusBarStyle = 0x50000003;
static_assert(kStatusBarStyle == (WS_CHILD | WS_VISIBLE | CCS_BOTTOM));
constexpr int kStatusPartRightEdge = 400;
// Room the bar keeps between a part's border and its text, at each side.
constexpr int kStatusTextPadding = 3;
}  // namespace

// A loop of its own rather than DialogBoxParam's: that one shows the window
// normally the first time its queue runs dry, which would undo a minimising
// done during initialisation (a session started from the command line).
int MainWindow::RunModal(OlvaneDialog2& owner) {
    dialog_ = &owner;
    ended_ = false;
    endResult_ = kIdCancel;
    // Wide, as its loop: the name box then takes every character typed into it.
    if (CreateDialogParamW(context_.instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr,
                           &MainWindow::DialogProc, reinterpret_cast<LPARAM>(this)) == nullptr) {
        dialog_ = nullptr;
        return -1;
    }
    if (!ended_ && !IsWindowVisible(window_)) {
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }
    MSG message;
    while (!ended_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT belongs to whatever loop runs outside this one.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Messages still queued for the window go with it, and so does the
    // tooltip it owns.
    DestroyWindow(window_);
    window_ = nullptr;
    statusTip_ = nullptr;
    dialog_ = nullptr;
    return endResult_;
}

INT_PTR CALLBACK MainWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow* self =
        WindowObject<MainWindow>::Find(window, message, lParam, &MainWindow::window_);
    if (self == nullptr || self->dialog_ == nullptr) {
        return FALSE;
    }
    return self->Handle(message, wParam, lParam);
}

void MainWindow::NoteWindowBefore(HWND window) {
    if (window != nullptr && !IsOwnWindow(window)) {
        context_.windowBefore = window;
    }
}

INT_PTR MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Where the user was before this window became the active one: the
        // window in front as a click activates this one, the window a
        // deactivation hands over to, or the one Windows names as deactivated.
        case WM_MOUSEACTIVATE:
            NoteWindowBefore(GetForegroundWindow());
            return FALSE;
        case WM_ACTIVATE:
            NoteWindowBefore(LOWORD(wParam) == WA_INACTIVE && lParam == 0
                                 ? GetForegroundWindow()
                                 : reinterpret_cast<HWND>(lParam));
            return FALSE;
        case WM_INITDIALOG: {
            context_.mainWindow = window_;
            HICON icon = LoadIconA(context_.instance, MAKEINTRESOURCEA(IDI_OLVANE));
            SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            CreateStatusBar();
            // TRUE: the system gives the focus to the first tab stop.
            return dialog_->OnInitDialog() ? TRUE : FALSE;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) {
                return FALSE;
            }
            // IDOK and IDCANCEL (Enter and Escape) are the dialog's kIdOk and kIdCancel.
            return dialog_->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
        case WM_HOTKEY:
            dialog_->OnHotKey(static_cast<int>(wParam));
            return TRUE;
        case WM_TIMER:
            if (!ended_) {
                dialog_->OnTimer(static_cast<int>(wParam));
            }
            return TRUE;
        case WM_CLOSE:
            dialog_->OnClose();
            return TRUE;
        case UM_RECORDINGFINISHED:
        case UM_PLAYBACKFINISHED:
            dialog_->DeliverPostedMessage(message);
            SetWindowLongPtrA(window_, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_DESTROY:
            if (context_.mainWindow == window_) {
                context_.mainWindow = nullptr;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void MainWindow::CreateStatusBar() {
    // The control replaces the first rectangle by its docked size.
    statusBar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", kStatusBarStyle, 0, 0, 100, 10, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUSBAR)),
                                 context_.instance, nullptr);
    SendMessageA(statusBar_, SB_SIMPLE, FALSE, 0);
    int rightEdges[1] = {kStatusPartRightEdge};
    SendMessageA(statusBar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(rightEdges));
    // A tooltip of its own rather than the bar's, whose style stays the
    // template's: it shows the whole text over the bar while the text is cut.
    statusTip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, context_.instance, nullptr);
    if (statusTip_ != nullptr) {
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(statusBar_);
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(statusTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // Long texts break into lines instead of running off the screen.
        SendMessageW(statusTip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN) / 2);
    }
}

// The part's width within the window (the part may reach past the window's
// edge), less its borders and the bar's padding.
int MainWindow::StatusTextRoom() const {
    RECT part{};
    RECT bar{};
    SendMessageW(statusBar_, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
    GetClientRect(statusBar_, &bar);
    int borders[3] = {};
    SendMessageW(statusBar_, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const LONG right = part.right < bar.right ? part.right : bar.right;
    return static_cast<int>(right - part.left) - 2 * (borders[0] + kStatusTextPadding);
}

void MainWindow::ShowStatusText() {
    std::wstring shown = statusText_;
    if (HDC dc = GetDC(statusBar_)) {
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(statusBar_, WM_GETFONT, 0, 0));
        const HGDIOBJ previous =
            SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        shown = FitToWidth(statusText_, StatusTextRoom(), [dc](std::wstring_view text) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        });
        SelectObject(dc, previous);
        ReleaseDC(statusBar_, dc);
    }
    SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    if (statusTip_ != nullptr) {
        // No tip for a text shown whole: an empty one never appears.
        const std::wstring tip = shown == statusText_ ? std::wstring() : statusText_;
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(statusBar_);
        tool.lpszText = const_cast<wchar_t*>(tip.c_str());
        SendMessageW(statusTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

std::string MainWindow::GetFileNameText() {
    return ItemText(window_, IDC_FILENAME);
}

void MainWindow::SetFileNameText(const std::string& text) {
    SetItemText(window_, IDC_FILENAME, text);
}

void MainWindow::EnableControl(int id, bool enable) {
    EnableItem(window_, id, enable);
}

void MainWindow::SetStatusText(const std::string& text) {
    statusText_ = WideFromUtf8(text);
    ShowStatusText();
}

void MainWindow::Minimize() {
    ShowWindow(window_, SW_MINIMIZE);
}

void MainWindow::Restore() {
    ShowWindow(window_, SW_RESTORE);
}

void MainWindow::FocusDialog() {
    SetFocus(window_);
}

void MainWindow::PostToSelf(std::uint32_t message) {
    PostMessageA(window_, message, 0, 0);
}

void MainWindow::ShowMessageBox(const std::string& text, const std::string& caption) {
    ShowMessageBoxOf(window_, text, caption, MB_OK);
}

bool MainWindow::StartTimer(int id, std::uint32_t periodMs) {
    // A window's timer with the same id is replaced, as the view's contract asks.
    return SetTimer(window_, static_cast<UINT_PTR>(id), periodMs, nullptr) != 0;
}

void MainWindow::StopTimer(int id) {
    KillTimer(window_, static_cast<UINT_PTR>(id));
}

void MainWindow::EndDialog(int value) {
    endResult_ = value;
    ended_ = true;
    // Gone from the screen at once, as a dialog ended by the system is; the
    // window itself is destroyed when the loop has ended.
    ShowWindow(window_, SW_HIDE);
    // An end asked for by a sent message (another program's WM_CLOSE) runs
    // inside GetMessage, which only returns for a posted one: without this the
    // loop would sleep on with the hot keys still registered.
    PostMessageA(window_, WM_NULL, 0, 0);
}

}  // namespace olvane::win32
