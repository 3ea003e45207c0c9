#include "RawInputLog.h"

namespace olvane::test {
namespace {

constexpr wchar_t kWindowClass[] = L"OlvaneTestRawInputLog";
constexpr USHORT kUsagePage = 0x01;
constexpr USHORT kUsageMouse = 0x02;

}  // namespace

RawInputLog::RawInputLog() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &RawInputLog::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const RAWINPUTDEVICE mouse{kUsagePage, kUsageMouse, RIDEV_INPUTSINK, window_};
    registered_ = window_ != nullptr && RegisterRawInputDevices(&mouse, 1, sizeof mouse) != FALSE;
}

RawInputLog::~RawInputLog() {
    const RAWINPUTDEVICE none{kUsagePage, kUsageMouse, RIDEV_REMOVE, nullptr};
    RegisterRawInputDevices(&none, 1, sizeof none);
    DestroyWindow(window_);
}

void RawInputLog::Clear() {
    moves_.clear();
    tags_.clear();
    buttons_.clear();
}

LRESULT CALLBACK RawInputLog::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* log = reinterpret_cast<RawInputLog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_INPUT && log != nullptr) {
        RAWINPUT raw{};
        UINT size = sizeof raw;
        if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &raw, &size,
                            sizeof(RAWINPUTHEADER)) != static_cast<UINT>(-1) &&
            raw.header.dwType == RIM_TYPEMOUSE) {
            const RAWMOUSE& mouse = raw.data.mouse;
            if (mouse.usButtonFlags != 0) {
                log->buttons_.push_back(mouse.usButtonFlags);
            }
            if (mouse.lLastX != 0 || mouse.lLastY != 0) {
                log->moves_.push_back({mouse.lLastX, mouse.lLastY});
                log->tags_.push_back(mouse.ulExtraInformation);
            }
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

NoAcceleration::NoAcceleration() {
    kept_ = SystemParametersInfoW(SPI_GETMOUSE, 0, saved_, 0) != FALSE;
    int none[3] = {0, 0, 0};
    off_ = SystemParametersInfoW(SPI_SETMOUSE, 0, none, 0) != FALSE;
}

NoAcceleration::~NoAcceleration() {
    if (kept_) {
        SystemParametersInfoW(SPI_SETMOUSE, 0, saved_, 0);
    }
}

}  // namespace olvane::test
