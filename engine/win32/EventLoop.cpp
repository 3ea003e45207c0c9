#include "EventLoop.h"

#include "OwnModule.h"

namespace olvane::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"OlvanePlaybackDriver";

bool RegisterWindowClass(WNDPROC proc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = OwnModule();
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool EventLoop::Open() {
    if (window != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!RegisterWindowClass(&EventLoop::WindowProc)) {
        return false;
    }
    window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             OwnModule(), nullptr);
    if (window == nullptr) {
        return false;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void EventLoop::Close() {
    if (window != nullptr) {
        DestroyWindow(window);
        window = nullptr;
    }
}

void EventLoop::Post() const {
    PostMessageW(window, kStepMessage, 0, 0);
}

LRESULT CALLBACK EventLoop::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStepMessage) {
        auto* loop = reinterpret_cast<EventLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (loop != nullptr && loop->window == window) {
            loop->onStep();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace olvane::win32
