#include "Player.h"

#include "OwnModule.h"

namespace olvane::win32 {
namespace {

constexpr UINT kStepMessage = WM_APP + 1;
constexpr int kStepsBeforeWait = 64;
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

bool Player::Start(HookProc proc_) {
    if (running) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!RegisterWindowClass(&Player::WindowProc)) {
        return false;
    }
    window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             OwnModule(), nullptr);
    if (window == nullptr) {
        return false;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!timer.Start(window, kStepMessage)) {
        const DWORD error = GetLastError();
        DestroyWindow(window);
        window = nullptr;
        SetLastError(error);
        return false;
    }
    proc = proc_;
    running = true;
    stepsWithoutWait = 0;
    PostMessageW(window, kStepMessage, 0, 0);
    return true;
}

void Player::Stop() {
    if (!running) {
        return;
    }
    running = false;
    if (!inStep) {
        TearDown();
    }  // otherwise Step tears down once the hook procedure has returned
}

void Player::TearDown() {
    injector.ReleaseAll();
    timer.Stop();
    if (window != nullptr) {
        DestroyWindow(window);
        window = nullptr;
    }
    proc = nullptr;
}

void Player::Step() {
    // A step nested in the hook procedure (a callback pumping messages) waits:
    // the outer step schedules the next one when it returns.
    if (!running || inStep) {
        return;
    }
    inStep = true;
    olvane::EVENTMSG event{};
    const HookResult delay = proc(kHcGetNext, 0, reinterpret_cast<std::intptr_t>(&event));
    if (running) {
        if (delay > 0) {
            stepsWithoutWait = 0;
            timer.Arm(static_cast<std::uint32_t>(delay));
        } else {
            injector.Play(event);
            proc(kHcSkip, 0, 0);
            if (running) {
                // A message rather than a loop, so that messages sent to the
                // thread go first; after a run of events due at once, a short
                // wait lets its input and painting through as well.
                if (++stepsWithoutWait < kStepsBeforeWait) {
                    PostMessageW(window, kStepMessage, 0, 0);
                } else {
                    stepsWithoutWait = 0;
                    timer.Arm(1);
                }
            }
        }
    }
    inStep = false;
    if (!running) {
        TearDown();
    }
}

LRESULT CALLBACK Player::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStepMessage) {
        auto* driver = reinterpret_cast<Player*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (driver != nullptr && driver->window == window) {
            driver->Step();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace olvane::win32
