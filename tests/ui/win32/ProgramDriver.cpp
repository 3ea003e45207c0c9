#include "ProgramDriver.h"

#include <gtest/gtest.h>

#include <functional>

#include "WideText.h"
#include "WindowScript.h"

namespace olvane::win32::test {

std::string SuiteProgramPath(const std::string& fileName) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string path = Utf8FromWide(self);
    return path.substr(0, path.find_last_of("\\/") + 1) + fileName;
}

std::string ProgramPath() {
    return SuiteProgramPath("Olvane.exe");
}

namespace {

PROCESS_INFORMATION Start(const std::string& program, const std::string& arguments) {
    std::wstring command = WideFromUtf8("\"" + program + "\" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
    } else {
        process = PROCESS_INFORMATION{};
    }
    return process;
}

// A visible top-level window of the process that `matches`, within about timeoutMs.
HWND WaitForWindow(DWORD process, const std::function<bool(HWND)>& matches, DWORD timeoutMs) {
    struct Search {
        DWORD process;
        const std::function<bool(HWND)>& matches;
        HWND window = nullptr;
    } search{process, matches};
    for (DWORD waited = 0; waited <= timeoutMs && search.window == nullptr; waited += 50) {
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == s->process && IsWindowVisible(window) && s->matches(window)) {
                    s->window = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.window == nullptr) {
            Sleep(50);
        }
    }
    return search.window;
}

}  // namespace

PROCESS_INFORMATION StartProgram(const std::string& arguments) {
    return Start(ProgramPath(), arguments);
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

HWND WaitForWindowOf(DWORD process, const char* className, const char* caption) {
    return WaitForWindow(
        process,
        [&](HWND window) {
            char name[64] = {};
            char text[256] = {};
            GetClassNameA(window, name, sizeof name);
            GetWindowTextA(window, text, sizeof text);
            return std::string(name) == className && std::string(text) == caption;
        },
        10000);
}

HWND WaitForOverlayOf(DWORD process, DWORD timeoutMs) {
    return WaitForWindow(
        process, [](HWND window) { return GetDlgItem(window, 1035) != nullptr; }, timeoutMs);
}

std::string TextOfOther(HWND window) {
    wchar_t text[8192] = {};  // the help text is longer than a line or two
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0],
                        reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return Utf8FromWide(text);
}

void SetTextOfOther(HWND window, const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}

bool WaitForStatus(HWND main, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
        if (TextOfOther(GetDlgItem(main, 123)) == text) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

bool WaitForForeground(HWND window) {
    for (int i = 0; i < 250 && GetForegroundWindow() != window; ++i) {
        Sleep(20);
    }
    return GetForegroundWindow() == window;
}

bool WaitForText(HWND box, const std::string& text) {
    for (int i = 0; i < 100; ++i) {
        if (TextOfOther(box) == text) {
            return true;
        }
        Sleep(50);
    }
    return false;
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
    const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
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

Editor::Editor(int x, int y, int width, int height) {
    process_ = Start(SuiteProgramPath("olvane_test_editor.exe"),
                     std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                         " " + std::to_string(height));
    if (process_.hProcess == nullptr) {
        return;
    }
    window_ = WaitForWindowOf(process_.dwProcessId, "OlvaneTestEditor", "Olvane test editor");
    for (int i = 0; i < 100 && window_ != nullptr && GetForegroundWindow() != window_; ++i) {
        Sleep(20);
    }
}

Editor::~Editor() {
    if (window_ != nullptr) {
        PostMessageA(window_, WM_CLOSE, 0, 0);
    }
    if (process_.hProcess != nullptr) {
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hProcess);
    }
}

}  // namespace olvane::win32::test
