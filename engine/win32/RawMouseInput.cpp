#include "RawMouseInput.h"

#include <vector>

#include "MessageWindow.h"
#include "ScreenSpans.h"

namespace olvane::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"OlvaneRawMouse";
// The generic desktop's mouse, as raw input names it.
constexpr USHORT kUsagePage = 0x01;
constexpr USHORT kUsageMouse = 0x02;

// The process's registration for the mouse before ours, if any.
std::optional<RAWINPUTDEVICE> RegisteredMouse() {
    UINT count = 0;
    if (GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE)) ==
            static_cast<UINT>(-1) ||
        count == 0) {
        return std::nullopt;
    }
    std::vector<RAWINPUTDEVICE> devices(count);
    const UINT read = GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE));
    for (UINT i = 0; read != static_cast<UINT>(-1) && i < read; ++i) {
        if (devices[i].usUsagePage == kUsagePage && devices[i].usUsage == kUsageMouse) {
            return devices[i];
        }
    }
    return std::nullopt;
}

}  // namespace

bool RawMouseInput::Start(Sink sink) {
    if (window_ != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    window_ = CreateMessageWindow(kWindowClass, &RawMouseInput::WindowProc);
    if (window_ == nullptr) {
        return false;
    }
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous_ = RegisteredMouse();
    const RAWINPUTDEVICE mouse{kUsagePage, kUsageMouse, RIDEV_INPUTSINK, window_};
    if (!RegisterRawInputDevices(&mouse, 1, sizeof mouse)) {
        const DWORD error = GetLastError();
        DestroyWindow(window_);
        window_ = nullptr;
        SetLastError(error);
        return false;
    }
    sink_ = std::move(sink);
    motion_.Reset();
    return true;
}

void RawMouseInput::Stop() {
    if (window_ == nullptr) {
        return;
    }
    // The program's registration back, or none: reports must not go on coming
    // to a window that is about to go. Should that fail (the program's window
    // has gone meanwhile), nothing is left to receive them anyway.
    const RAWINPUTDEVICE restored =
        previous_.value_or(RAWINPUTDEVICE{kUsagePage, kUsageMouse, RIDEV_REMOVE, nullptr});
    RegisterRawInputDevices(&restored, 1, sizeof restored);
    previous_.reset();
    DestroyWindow(window_);
    window_ = nullptr;
    sink_ = nullptr;
}

void RawMouseInput::DeliverQueued() {
    MSG message;
    while (window_ != nullptr && PeekMessageW(&message, window_, WM_INPUT, WM_INPUT, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

void RawMouseInput::OnInput(HRAWINPUT input) {
    RAWINPUT raw{};
    UINT size = sizeof raw;
    if (GetRawInputData(input, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER)) ==
            static_cast<UINT>(-1) ||
        raw.header.dwType != RIM_TYPEMOUSE) {
        return;  // a report too big for a mouse's is no mouse's
    }
    std::optional<olvane::EVENTMSG> record =
        motion_.Take(raw.header.hDevice, raw.data.mouse, static_cast<DWORD>(GetMessageTime()),
                     CurrentPrimaryScreen(), CurrentVirtualDesk());
    if (record && sink_) {
        sink_(*record);
    }
}

LRESULT CALLBACK RawMouseInput::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_INPUT) {
        auto* input = reinterpret_cast<RawMouseInput*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (input != nullptr && input->window_ == window) {
            try {
                input->OnInput(reinterpret_cast<HRAWINPUT>(lParam));
            } catch (...) {
                // The input itself goes on whatever happens to its recording.
            }
        }
    }
    // WM_INPUT too: the system cleans up after the report there.
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace olvane::win32
