#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <functional>

#include "WideText.h"
#include "WindowScript.h"

namespace olvane::win32::test {

std::string ProgramPath() {
    return SuiteProgramPath("Olvane.exe");
}

PROCESS_INFORMATION StartProgram(const std::string& arguments) {
    return StartProcess(ProgramPath(), arguments);
}

HWND StartWaitingProgram(PROCESS_INFORMATION& process, const std::string& macro) {
    process = StartProgram("");
    if (process.hProcess == nullptr) {
        return nullptr;
    }
    HWND main = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane v2.0");
    if (main != nullptr) {
        SetTextOfOther(GetDlgItem(main, 1012), macro);
    }
    return main;
}

StartedRecording StartRecordingProgram(PROCESS_INFORMATION& process, const std::string& macro) {
    process = StartProgram("\"" + macro + "\" /record");
    if (process.hProcess == nullptr) {
        return {};
    }
    StartedRecording started;
    started.main = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane v2.0");
    started.overlay = started.main != nullptr ? WaitForOverlayOf(process.dwProcessId) : nullptr;
    if (started.overlay == nullptr) {
        return {};
    }
    WaitForInputIdle(process.hProcess, 5000);
    return started;
}

bool TakesMessages(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs, &result) != 0;
}

HWND WaitForOverlayOf(DWORD process, DWORD timeoutMs) {
    return WaitForWindow(
        process, [](HWND window) { return GetDlgItem(window, 1035) != nullptr; }, timeoutMs);
}

void SetTextOfOther(HWND window, const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

namespace {

// Asks `holds` every 20 ms until it holds or kPatienceMs has passed.
bool Within(const std::function<bool()>& holds) {
    const ULONGLONG end = GetTickCount64() + kPatienceMs;
    while (!holds()) {
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

}  // namespace

bool WaitForStatus(HWND main, const std::string& text) {
    return Within([&] { return TextOfOther(GetDlgItem(main, 123)) == text; });
}

bool WaitForForeground(HWND window) {
    return Within([&] { return GetForegroundWindow() == window; });
}

bool WaitForText(HWND box, const std::string& text) {
    return Within([&] { return TextOfOther(box) == text; });
}

void CloseProgram(HWND main, PROCESS_INFORMATION& process) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << "the program went on after its window was closed";
    if (!ended) {
        // Ended by force, so that the tests after this one find its hot keys free.
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hProcess);
    process = PROCESS_INFORMATION{};
}

bool WaitForProcessEnd(PROCESS_INFORMATION& process) {
    const bool ended = WaitForSingleObject(process.hProcess, kPatienceMs) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hProcess);
    process = PROCESS_INFORMATION{};
    return ended;
}

bool ClickInto(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const std::string x = std::to_string((rect.left + rect.right) / 2);
    const std::string y = std::to_string((rect.top + rect.bottom) / 2);
    // The pointer moves onto the place even when it rests there already (left
    // by an earlier click): Wine sees a window newly put under a pointer that
    // has not moved only once the pointer moves.
    return RunShellCommand("xdotool mousemove " + x + " " + std::to_string(rect.top) +
                               " && xdotool mousemove " + x + " " + y +
                               " && sleep 0.1 && xdotool click 1",
                           20000);
}

LeftoverEnder::~LeftoverEnder() {
    if (process_.hProcess != nullptr) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
        CloseHandle(process_.hProcess);
        process_ = PROCESS_INFORMATION{};
    }
}

}  // namespace olvane::win32::test
