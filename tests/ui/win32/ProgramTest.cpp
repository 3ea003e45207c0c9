// The built program Olvane.exe itself: its resources, and a start under Wine
// with a command line, driven from outside as a user's tools would.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OptionsStore.h"
#include "WindowScript.h"

namespace olvane::win32::test {
namespace {

std::string ProgramPath() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    return path.substr(0, path.find_last_of("\\/") + 1) + "Olvane.exe";
}

std::string ManifestOf(const std::string& program) {
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return {};
    }
    std::string text;
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
        text.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

TEST(Program, ItsManifestAsksForAdministratorsAndCommonControlsSix) {
    const std::string manifest = ManifestOf(ProgramPath());
    ASSERT_FALSE(manifest.empty()) << ProgramPath();
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    // Only signed, installed builds may ask for UI access; others would not start.
    const std::string uiAccess =
        std::string("uiAccess=\"") + OLVANE_EXPECTED_UI_ACCESS_VALUE + "\"";
    EXPECT_NE(manifest.find(uiAccess), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("name=\"Olvane.Olvane\" version=\"2.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

TEST(Program, ItsVersionIsTwoZeroZeroZero) {
    const std::string program = ProgramPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 2));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 2));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    char* text = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, "2.0.0.0");
}

TEST(Program, ItCarriesItsIcon) {
    HMODULE module = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(105), MAKEINTRESOURCEA(14)), nullptr);
    FreeLibrary(module);
}

// A window of another process, found by class and caption.
struct Found {
    DWORD process;
    const char* className;
    const char* caption;
    HWND window = nullptr;
};

HWND WaitForWindowOf(DWORD process, const char* className, const char* caption) {
    Found search{process, className, caption};
    for (int i = 0; i < 200 && search.window == nullptr; ++i) {
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Found*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                char name[64] = {};
                char text[256] = {};
                GetClassNameA(window, name, sizeof name);
                GetWindowTextA(window, text, sizeof text);
                if (owner == s->process && IsWindowVisible(window) &&
                    std::string(name) == s->className && std::string(text) == s->caption) {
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

// WM_GETTEXT crosses processes; a status bar answers it with its part 0.
std::string TextOfOther(HWND window) {
    char text[512] = {};
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

TEST(Program, StartedWithAMissingFileItComplainsThenShowsItsWindow) {
    std::string command = "\"" + ProgramPath() + "\" C:\\no\\such\\folder\\gone.mac";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);

    // The command line asks for a playback: its message comes before the window.
    HWND box = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOfOther(GetDlgItem(box, 0xFFFF)),
              "Please enter a valid filename to playback.File does not exist.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);

    HWND main = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane v2.0");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(TextOfOther(GetDlgItem(main, 1012)), "C:\\no\\such\\folder\\gone.mac");
    EXPECT_EQ(TextOfOther(GetDlgItem(main, 123)), "Ready to record");

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hProcess);
}

PROCESS_INFORMATION StartProgram(const std::string& arguments) {
    std::string command = "\"" + ProgramPath() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
    }
    return process;
}

// The overlay of another process: its visible window with the state label.
HWND WaitForOverlayOf(DWORD process) {
    struct Search {
        DWORD process;
        HWND window = nullptr;
    } search{process};
    for (int i = 0; i < 200 && search.window == nullptr; ++i) {
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == s->process && IsWindowVisible(window) &&
                    GetDlgItem(window, 1035) != nullptr) {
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

bool WaitForStatus(HWND main, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
        if (TextOfOther(GetDlgItem(main, 123)) == text) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

void CloseProgram(HWND main, PROCESS_INFORMATION& process) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hProcess);
}

// The key-down records of a macro file, in order, as virtual-key codes.
std::vector<std::uint32_t> KeysDownIn(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::uint32_t> keys;
    if (bytes.size() < 6 || bytes.compare(0, 6, std::string("SADHU\0", 6)) != 0) {
        return keys;
    }
    for (std::size_t at = 6; at + 20 <= bytes.size(); at += 20) {
        std::uint32_t record[5];
        std::memcpy(record, bytes.data() + at, sizeof record);
        if (record[0] == WM_KEYDOWN) {
            keys.push_back(record[1] & 0xFF);
        }
    }
    return keys;
}

// --help, -h and --version answer in a box of their own, which names the usage
// or the version, and the program ends when it is closed, touching no setting:
// no Options file is written, so "--help" is never stored as the last file.
TEST(Program, InformationRequestsAnswerInABoxAndTouchNoSettings) {
    const std::string options = GetOptionsFilePath();
    const std::string kept = options + ".kept";
    const bool hadOptions = MoveFileExA(options.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING);
    struct Case {
        const char* arguments;
        const char* expected;
    };
    for (const Case& c : {Case{"--help", "Usage: Olvane [FILE [SWITCH...]]"},
                          Case{"-h", "Usage: Olvane"}, Case{"--version", "Olvane 2.0.0.0"}}) {
        SCOPED_TRACE(c.arguments);
        PROCESS_INFORMATION process = StartProgram(c.arguments);
        ASSERT_NE(process.hProcess, nullptr);
        HWND box = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane");
        if (box == nullptr) {
            TerminateProcess(process.hProcess, 1);
        }
        ASSERT_NE(box, nullptr) << "no box with the caption Olvane";
        const std::string text = TextOfOther(GetDlgItem(box, 0xFFFF));
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_NE(text.find("Olvane 2.0.0.0"), std::string::npos) << text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u);
        CloseHandle(process.hProcess);
        EXPECT_EQ(GetFileAttributesA(options.c_str()), INVALID_FILE_ATTRIBUTES)
            << "an Options file was written";
    }
    if (hadOptions) {
        MoveFileExA(kept.c_str(), options.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

// The whole program against the real library: a recording started from the
// command line captures what is typed on the X server until Pause, the
// window comes back, and a second start plays the file back.
TEST(Program, RecordsUntilPauseAndPlaysTheMacroBack) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string macro = std::string(folder) + "olvane-program-test.mac";
    DeleteFileA(macro.c_str());

    PROCESS_INFORMATION recorder = StartProgram("\"" + macro + "\" /record");
    ASSERT_NE(recorder.hProcess, nullptr);
    HWND main = WaitForWindowOf(recorder.dwProcessId, "#32770", "Olvane v2.0");
    ASSERT_NE(main, nullptr);
    HWND overlay = WaitForOverlayOf(recorder.dwProcessId);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(TextOfOther(GetDlgItem(overlay, 1035)), "Recording");
    EXPECT_TRUE(IsIconic(main));
    EXPECT_TRUE(
        RunShellCommand("xdotool type --delay 40 ab && sleep 0.2 && xdotool key Pause", 20000));
    EXPECT_TRUE(WaitForStatus(main, "Finished recording"));
    EXPECT_FALSE(IsWindow(overlay));
    EXPECT_FALSE(IsIconic(main));
    CloseProgram(main, recorder);

    const std::vector<std::uint32_t> keys = KeysDownIn(macro);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{'A', 'B'}));

    PROCESS_INFORMATION player = StartProgram("\"" + macro + "\"");
    ASSERT_NE(player.hProcess, nullptr);
    main = WaitForWindowOf(player.dwProcessId, "#32770", "Olvane v2.0");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitForStatus(main, "Finished playback"));
    EXPECT_FALSE(IsIconic(main));
    CloseProgram(main, player);
    DeleteFileA(macro.c_str());
}

}  // namespace
}  // namespace olvane::win32::test
