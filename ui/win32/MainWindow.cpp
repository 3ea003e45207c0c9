#include "MainWindow.h"

#include <commctrl.h>

#include "DialogItems.h"
#include "OlvaneDialog2.h"
#include "Resource.h"
#include "Resources.h"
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
}  // namespace

// A loop of its own rather than DialogBoxParam's: that one shows the window
// normally the first time its queue runs dry, which would undo a minimising
// done during initialisation (a session started from the command line).
int MainWindow::RunModal(OlvaneDialog2& owner) {
    dialog = &owner;
    ended = false;
    endResult = kIdCancel;
    if (CreateDialogParamA(context.instance, MAKEINTRESOURCEA(IDD_MAIN), nullptr,
                           &MainWindow::DialogProc, reinterpret_cast<LPARAM>(this)) == nullptr) {
        dialog = nullptr;
        return -1;
    }
    if (!ended && !IsWindowVisible(window)) {
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
    }
    MSG message;
    while (!ended) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT belongs to whatever loop runs outside this one.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // Messages still queued for the window go with it.
    DestroyWindow(window);
    window = nullptr;
    dialog = nullptr;
    return endResult;
}

INT_PTR CALLBACK MainWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MainWindow* self = WindowObject<MainWindow>::Find(window, message, lParam, &MainWindow::window);
    if (self == nullptr || self->dialog == nullptr) {
        return FALSE;
    }
    return self->Handle(message, wParam, lParam);
}

INT_PTR MainWindow::Handle(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG: {
            context.mainWindow = window;
            HICON icon = LoadIconA(context.instance, MAKEINTRESOURCEA(IDI_OLVANE));
            SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            CreateStatusBar();
            // TRUE: the system gives the focus to the first tab stop.
            return dialog->OnInitDialog() ? TRUE : FALSE;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) {
                return FALSE;
            }
            // IDOK and IDCANCEL (Enter and Escape) are the dialog's kIdOk and kIdCancel.
            return dialog->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
        case WM_HOTKEY:
            dialog->OnHotKey(static_cast<int>(wParam));
            return TRUE;
        case WM_TIMER:
            if (!ended) {
                dialog->OnTimer(static_cast<int>(wParam));
            }
            return TRUE;
        case WM_CLOSE:
            dialog->OnClose();
            return TRUE;
        case UM_RECORDINGFINISHED:
        case UM_PLAYBACKFINISHED:
            dialog->DeliverPostedMessage(message);
            SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_DESTROY:
            if (context.mainWindow == window) {
                context.mainWindow = nullptr;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void MainWindow::CreateStatusBar() {
    // The control replaces the first rectangle by its docked size.
    statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", kStatusBarStyle, 0, 0, 100, 10, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUSBAR)),
                                context.instance, nullptr);
    SendMessageA(statusBar, SB_SIMPLE, FALSE, 0);
    int rightEdges[1] = {kStatusPartRightEdge};
    SendMessageA(statusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(rightEdges));
}

std::string MainWindow::GetFileNameText() {
    return ItemText(window, IDC_FILENAME);
}

void MainWindow::SetFileNameText(const std::string& text) {
    SetItemText(window, IDC_FILENAME, text);
}

void MainWindow::EnableControl(int id, bool enable) {
    EnableItem(window, id, enable);
}

void MainWindow::SetStatusText(const std::string& text) {
    SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindow::Minimize() {
    ShowWindow(window, SW_MINIMIZE);
}

void MainWindow::Restore() {
    ShowWindow(window, SW_RESTORE);
}

void MainWindow::FocusDialog() {
    SetFocus(window);
}

void MainWindow::PostToSelf(std::uint32_t message) {
    PostMessageA(window, message, 0, 0);
}

void MainWindow::ShowMessageBox(const std::string& text, const std::string& caption) {
    MessageBoxA(window, text.c_str(), caption.c_str(), MB_OK);
}

bool MainWindow::StartTimer(int id, std::uint32_t periodMs) {
    // A window's timer with the same id is replaced, as the view's contract asks.
    return SetTimer(window, static_cast<UINT_PTR>(id), periodMs, nullptr) != 0;
}

void MainWindow::StopTimer(int id) {
    KillTimer(window, static_cast<UINT_PTR>(id));
}

void MainWindow::EndDialog(int value) {
    endResult = value;
    ended = true;
    // Gone from the screen at once, as a dialog ended by the system is; the
    // window itself is destroyed when the loop has ended.
    ShowWindow(window, SW_HIDE);
    // An end asked for by a sent message (another program's WM_CLOSE) runs
    // inside GetMessage, which only returns for a posted one: without this the
    // loop would sleep on with the hot keys still registered.
    PostMessageA(window, WM_NULL, 0, 0);
}

}  // namespace olvane::win32
