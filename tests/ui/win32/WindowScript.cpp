#include "WindowScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace olvane::win32::test {

namespace {
std::map<UINT_PTR, WindowScript*>& Scripts() {
    static std::map<UINT_PTR, WindowScript*> scripts;
    return scripts;
}

std::vector<HWND> VisibleThreadWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            if (IsWindowVisible(window)) {
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string Caption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}
}  // namespace

WindowScript::WindowScript(Finder find, Step run)
    : finder_(std::move(find)), step_(std::move(run)) {
    timer_ = SetTimer(nullptr, 0, 40, &WindowScript::OnTimer);
    Scripts()[timer_] = this;
}

WindowScript::~WindowScript() {
    KillTimer(nullptr, timer_);
    Scripts().erase(timer_);
}

void CALLBACK WindowScript::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Scripts().find(id);
    if (found != Scripts().end()) {
        found->second->Poll();
    }
}

void WindowScript::Poll() {
    if (state_ != Waiting) {
        return;  // a tick inside the step's own modal loops
    }
    HWND window = finder_();
    if (window == nullptr) {
        return;
    }
    state_ = Running;
    step_(window);
    state_ = Done;
}

std::function<HWND()> ByCaption(std::string caption) {
    return [caption]() -> HWND {
        for (HWND window : VisibleThreadWindows()) {
            if (Caption(window) == caption) {
                return window;
            }
        }
        return nullptr;
    };
}

HWND FindOverlay() {
    for (HWND window : VisibleThreadWindows()) {
        if (GetDlgItem(window, 1035) != nullptr && GetDlgItem(window, 1036) != nullptr) {
            return window;
        }
    }
    return nullptr;
}

namespace {
Watchdog* armed = nullptr;
}

Watchdog::Watchdog(DWORD timeoutMs) {
    armed = this;
    timer_ = SetTimer(nullptr, 0, timeoutMs, &Watchdog::OnTimer);
}

Watchdog::~Watchdog() {
    KillTimer(nullptr, timer_);
    armed = nullptr;
}

void CALLBACK Watchdog::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (armed == nullptr || armed->fired_) {
        return;
    }
    armed->fired_ = true;
    ADD_FAILURE() << "a window script did not finish in time; closing the windows";
    for (HWND window : VisibleThreadWindows()) {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
}

bool RunShellCommand(const std::string& command, DWORD timeoutMs) {
    static int counter = 0;
    const std::string base = "/tmp/olvane-win32-ui-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++counter);
    // The Linux root is drive Z: under Wine.
    const std::string script = "Z:" + base + ".sh";
    const std::string marker = "Z:" + base + ".done";
    {
        std::ofstream out(script, std::ios::binary);
        out << command << "\necho $? > " << base << ".tmp && mv " << base << ".tmp " << base
            << ".done\n";
        if (!out) {
            return false;
        }
    }
    std::string commandLine = "/bin/sh " + base + ".sh";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        DeleteFileA(script.c_str());
        return false;
    }
    if (process.hThread != nullptr) {
        CloseHandle(process.hThread);
    }
    if (process.hProcess != nullptr) {
        CloseHandle(process.hProcess);
    }
    // A Linux child gives no handle to wait on: its script leaves a marker.
    // Messages keep flowing meanwhile, so windows of this thread stay alive.
    bool succeeded = false;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        std::ifstream done(marker);
        int status = -1;
        if (done >> status) {
            succeeded = status == 0;
            break;
        }
        PumpMessages(20);
    }
    DeleteFileA(script.c_str());
    DeleteFileA(marker.c_str());
    return succeeded;
}

void Screenshot(const std::string& name) {
    const char* folder = std::getenv("OLVANE_SCREENSHOT_DIR");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    // Let the windows paint before the picture is taken.
    PumpMessages(300);
    const std::string path = std::string(folder) + "/" + name + ".png";
    EXPECT_TRUE(RunShellCommand("import -window root '" + path + "'", 20000))
        << "no screenshot at " << path;
}

void PumpMessages(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace olvane::win32::test
