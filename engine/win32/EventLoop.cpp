#include "EventLoop.h"

#include "MessageWindow.h"

namespace olvane::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"OlvanePlaybackDriver";

}  // namespace

bool EventLoop::Open() {
    if (window_ != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    window_ = CreateMessageWindow(kWindowClass, &EventLoop::WindowProc);
    if (window_ == nullptr) {
        return false;
    }
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void EventLoop::Close() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

void EventLoop::Post() const {
    PostMessageW(window_, kStepMessage, 0, 0);
}

LRESULT CALLBACK EventLoop::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStepMessage) {
        auto* loop = reinterpret_cast<EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (loop != nullptr && loop->window_ == window) {
            loop->onStep_();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace olvane::win32
