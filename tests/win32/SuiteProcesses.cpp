#include "SuiteProcesses.h"

#include "WideText.h"

#include <functional>

namespace olvane::test {

std::string SuiteProgramPath(const std::string& fileName) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string path = Utf8FromWide(self);
    return path.substr(0, path.find_last_of("\\/") + 1) + fileName;
}

PROCESS_INFORMATION StartProcess(const std::string& program, const std::string& arguments) {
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
        kPatienceMs);
}

std::string TextOfOther(HWND window) {
    wchar_t text[8192] = {};  // the help text is longer than a line or two
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0],
                        reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return Utf8FromWide(text);
}

Editor::Editor(int x, int y, int width, int height) {
    process_ = StartProcess(SuiteProgramPath("olvane_test_editor.exe"),
                            std::to_string(x) + " " + std::to_string(y) + " " +
                                std::to_string(width) + " " + std::to_string(height));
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

}  // namespace olvane::test
