#include "Desktop.h"

#include <cstdio>
#include <fstream>

namespace olvane::test {
namespace {

constexpr wchar_t kWindowClass[] = L"OlvaneTestWindow";

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= end) {
            return false;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

bool RunOnDesktop(const std::string& shellCommand, DWORD timeoutMs, WhileRunning whileRunning) {
    static int counter = 0;
    const std::string base = "/tmp/olvane-desktop-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++counter);
    // The Linux root is drive Z: under Wine.
    const std::string script = "Z:" + base + ".sh";
    const std::string marker = "Z:" + base + ".done";
    {
        std::ofstream out(script, std::ios::binary);
        out << shellCommand << "\necho $? > " << base << ".done\n";
        if (!out) {
            return false;
        }
    }
    // Wine starts Linux programs itself; it gives no handle to wait on, so the
    // script leaves a marker when it is done.
    std::string commandLine = "/bin/sh " + base + ".sh";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::remove(script.c_str());
        return false;
    }
    if (process.hThread != nullptr)
        CloseHandle(process.hThread);
    if (process.hProcess != nullptr)
        CloseHandle(process.hProcess);
    const auto waitUntil = [whileRunning](const std::function<bool()>& done, DWORD ms) {
        if (whileRunning == WhileRunning::Pump) {
            return PumpUntil(done, ms);
        }
        const ULONGLONG end = GetTickCount64() + ms;
        while (!done()) {
            if (GetTickCount64() >= end) {
                return false;
            }
            Sleep(5);
        }
        return true;
    };
    const bool finished = waitUntil([&] { return FileExists(marker); }, timeoutMs);
    std::string status;
    if (finished) {
        waitUntil(
            [&] {
                std::ifstream in(marker);
                return static_cast<bool>(std::getline(in, status));
            },
            1000);
    }
    std::remove(script.c_str());
    std::remove(marker.c_str());
    return finished && status == "0";
}

TestWindow::TestWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    window_ =
        CreateWindowExW(WS_EX_TOPMOST, kWindowClass, L"Olvane test", WS_POPUP | WS_VISIBLE, 100,
                        100, 400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < 2; ++i) {
        edits_[i] = CreateWindowExW(
            0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20 + 80 * i,
            360, 60, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    UpdateWindow(window_);
    PumpFor(100);
}

TestWindow::~TestWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    PumpFor(20);
}

std::string TestWindow::Text(int index) const {
    char text[512] = {};
    GetWindowTextA(edits_[index], text, sizeof(text));
    return text;
}

bool TestWindow::Focus(int index) {
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    SetFocus(edits_[index]);
    return PumpUntil(
        [&] { return GetForegroundWindow() == window_ && GetFocus() == edits_[index]; }, 3000);
}

POINT TestWindow::CentreOf(int index) const {
    RECT rect{};
    GetWindowRect(edits_[index], &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT TestWindow::FreeSpot() const {
    POINT spot{200, 180};  // the boxes end 160 pixels down the 200 of the window
    ClientToScreen(window_, &spot);
    return spot;
}

std::string CodesDown(const std::vector<int>& codes) {
    std::string held;
    for (const int code : codes) {
        if ((GetAsyncKeyState(code) & 0x8000) != 0) {
            held += (held.empty() ? "" : " ") + std::to_string(code);
        }
    }
    return held;
}

}  // namespace olvane::test
