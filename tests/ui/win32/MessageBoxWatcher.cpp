#include "MessageBoxWatcher.h"

#include <algorithm>

namespace olvane::win32::test {

namespace {
MessageBoxWatcher* active = nullptr;

// The id of a message box's text, on Windows and on Wine.
constexpr int kMessageTextId = 0xFFFF;
// The id of the icon a message box shows.
constexpr int kMessageIconId = 0x440;

std::string WindowText(HWND window) {
    char buffer[2048] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

std::string ClassName(HWND window) {
    char buffer[64] = {};
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
}
}  // namespace

MessageBoxWatcher::MessageBoxWatcher(std::vector<std::string> captions)
    : captions_(std::move(captions)) {
    active = this;
    timer_ = SetTimer(nullptr, 0, 30, &MessageBoxWatcher::OnTimer);
}

MessageBoxWatcher::~MessageBoxWatcher() {
    KillTimer(nullptr, timer_);
    active = nullptr;
}

void MessageBoxWatcher::Poll() {
    EnumThreadWindows(GetCurrentThreadId(), &MessageBoxWatcher::OnWindow,
                      reinterpret_cast<LPARAM>(this));
}

void CALLBACK MessageBoxWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (active != nullptr) {
        active->Poll();
    }
}

BOOL CALLBACK MessageBoxWatcher::OnWindow(HWND window, LPARAM selfParam) {
    auto* self = reinterpret_cast<MessageBoxWatcher*>(selfParam);
    if (!IsWindowVisible(window) || ClassName(window) != "#32770") {
        return TRUE;
    }
    const std::string caption = WindowText(window);
    if (std::find(self->captions_.begin(), self->captions_.end(), caption) ==
        self->captions_.end()) {
        return TRUE;
    }
    HWND textItem = GetDlgItem(window, kMessageTextId);
    if (textItem == nullptr) {
        return TRUE;  // not a message box, a dialog that shares the caption
    }
    SeenMessageBox box;
    box.caption = caption;
    box.text = WindowText(textItem);
    box.owner = GetWindow(window, GW_OWNER);
    HWND icon = GetDlgItem(window, kMessageIconId);
    if (icon != nullptr) {
        HICON shown = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
        box.errorIcon = shown != nullptr && shown == LoadIconA(nullptr, IDI_HAND);
    }
    self->seen_.push_back(box);
    // Pressing OK ends the box's own modal loop once this callback returns.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

}  // namespace olvane::win32::test
