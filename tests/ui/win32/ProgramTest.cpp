// The built program Olvane.exe itself: its resources, and a start under Wine
// with a command line, driven from outside as a user's tools would.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Desktop.h"
#include "OptionsStore.h"
#include "ProgramDriver.h"
#include "TempFolder.h"
#include "WindowScript.h"

namespace olvane::win32::test {
namespace {

using olvane::test::CodesDown;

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

// The Options dialog's template (108): placed at 0, 0 relative to its owner
// (no DS_CENTER), 220 by 232 dialog units (grown from 164 by 218 for the
// relative mouse, the first controls where they were), with a modal frame, a
// caption and a system menu.
TEST(Program, ItsOptionsTemplateStandsAtItsOwnersCorner) {
    HMODULE module = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(108), MAKEINTRESOURCEA(5));
    ASSERT_NE(found, nullptr);
    // DLGTEMPLATEEX: version, signature, help id, extended style, style, count, x, y, cx, cy.
    struct Header {
        WORD version;
        WORD signature;
        DWORD helpId;
        DWORD exStyle;
        DWORD style;
        WORD items;
        short x, y, cx, cy;
    };
    ASSERT_GE(SizeofResource(module, found), sizeof(Header));
    Header header{};
    std::memcpy(&header, LockResource(LoadResource(module, found)), sizeof header);
    FreeLibrary(module);
    ASSERT_EQ(header.signature, 0xFFFF);
    EXPECT_EQ(header.style & DS_CENTER, 0u);
    const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(header.style & frame, frame);
    EXPECT_EQ(header.x, 0);
    EXPECT_EQ(header.y, 0);
    EXPECT_EQ(header.cx, 220);
    EXPECT_EQ(header.cy, 232);
}

TEST(Program, ItCarriesItsIcon) {
    HMODULE module = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(105), MAKEINTRESOURCEA(14)), nullptr);
    FreeLibrary(module);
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

struct KeyRecord {
    std::uint32_t message;
    std::uint32_t virtualKey;
};

// The key records of a macro file, in order.
std::vector<KeyRecord> KeyRecordsIn(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<KeyRecord> keys;
    if (bytes.size() < 6 || bytes.compare(0, 6, std::string("SADHU\0", 6)) != 0) {
        return keys;
    }
    for (std::size_t at = 6; at + 20 <= bytes.size(); at += 20) {
        std::uint32_t record[5];
        std::memcpy(record, bytes.data() + at, sizeof record);
        if (record[0] >= WM_KEYDOWN && record[0] <= WM_SYSKEYUP) {
            keys.push_back({record[0], record[1] & 0xFF});
        }
    }
    return keys;
}

// The key-down records of a macro file, in order, as virtual-key codes.
std::vector<std::uint32_t> KeysDownIn(const std::string& path) {
    std::vector<std::uint32_t> keys;
    for (const KeyRecord& key : KeyRecordsIn(path)) {
        if (key.message == WM_KEYDOWN) {
            keys.push_back(key.virtualKey);
        }
    }
    return keys;
}

// The key records as text for a failure message: "+41 -41 ..." for press and release.
std::string Describe(const std::vector<KeyRecord>& keys) {
    std::string text;
    char one[16];
    for (const KeyRecord& key : keys) {
        const bool down = key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN;
        std::snprintf(one, sizeof one, "%s%c%02X", text.empty() ? "" : " ", down ? '+' : '-',
                      key.virtualKey);
        text += one;
    }
    return text;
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

// A switch the program does not know (a misspelt /record) is refused in a box
// that names it, and nothing starts: no playback types into the editor that
// has the focus, and the program ends with 2 once the box is closed.
TEST(Program, AnUnknownSwitchIsNamedInABoxAndNothingStarts) {
    Editor editor(100, 100, 600, 300);
    ASSERT_NE(editor.Window(), nullptr);
    const std::string macro = std::string(OLVANE_TEST_DATA_DIR) + "/hello-recorded-on-windows.mac";
    for (const char* word : {"--record", "/Record", "/rec", "/record:yes"}) {
        SCOPED_TRACE(word);
        PROCESS_INFORMATION process = StartProgram("\"" + macro + "\" " + word);
        const LeftoverEnder endsProcess(process);
        ASSERT_NE(process.hProcess, nullptr);
        HWND box = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane Error");
        ASSERT_NE(box, nullptr) << "no box";
        EXPECT_EQ(TextOfOther(GetDlgItem(box, 0xFFFF)),
                  std::string("Unknown switch \"") + word +
                      "\": nothing was started. Olvane --help lists the switches.");
        EXPECT_EQ(WaitForOverlayOf(process.dwProcessId, 500), nullptr) << "a session started";
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 2u);
        EXPECT_EQ(TextOfOther(editor.Box(1)), "");
    }
}

// The whole program against the real library: a recording started from the
// command line captures what is typed into the editor until Pause, the
// window comes back, and a second start plays the file back into the editor.
TEST(Program, RecordsUntilPauseAndPlaysTheMacroBack) {
    const olvane::test::TempFolder temp;  // a folder of this test's own
    const std::string folder = temp.Path().string() + "\\";
    const std::string macro = std::string(folder) + "olvane-program-test.mac";
    DeleteFileA(macro.c_str());
    Editor editor(100, 100, 600, 300);
    ASSERT_NE(editor.Window(), nullptr);

    PROCESS_INFORMATION recorder{};
    const LeftoverEnder endsRecorder(recorder);
    const StartedRecording started = StartRecordingProgram(recorder, macro);
    HWND main = started.main;
    HWND overlay = started.overlay;
    ASSERT_NE(overlay, nullptr) << "no recording started";
    EXPECT_EQ(TextOfOther(GetDlgItem(overlay, 1035)), "Recording");
    EXPECT_TRUE(IsIconic(main));
    EXPECT_TRUE(
        RunShellCommand("xdotool type --delay 40 ab && sleep 0.2 && xdotool key Pause", 20000));
    EXPECT_TRUE(WaitForStatus(main, "Finished recording"));
    EXPECT_FALSE(IsWindow(overlay));
    EXPECT_FALSE(IsIconic(main));
    CloseProgram(main, recorder);
    EXPECT_TRUE(WaitForText(editor.Box(1), "ab")) << TextOfOther(editor.Box(1));

    const std::vector<std::uint32_t> keys = KeysDownIn(macro);
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{'A', 'B'}));

    ASSERT_TRUE(ClickInto(editor.Box(1)));
    PROCESS_INFORMATION player = StartProgram("\"" + macro + "\"");
    const LeftoverEnder endsPlayer(player);
    ASSERT_NE(player.hProcess, nullptr);
    main = WaitForWindowOf(player.dwProcessId, "#32770", "Olvane v2.0");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitForStatus(main, "Finished playback"));
    EXPECT_FALSE(IsIconic(main));
    CloseProgram(main, player);
    EXPECT_TRUE(WaitForText(editor.Box(1), "abab")) << TextOfOther(editor.Box(1));
    DeleteFileA(macro.c_str());
}

// The overlay lies over the user's work the whole recording long, and the
// user goes on working: typing reaches the editor that was in front when the
// recording began, and a click on the overlay is a click on what lies beneath.
TEST(Program, TheOverlayLeavesTheKeyboardAndClicksToTheEditorBeneathIt) {
    const olvane::test::TempFolder temp;  // a folder of this test's own
    const std::string folder = temp.Path().string() + "\\";
    const std::string macro = std::string(folder) + "olvane-overlay-click.mac";
    // The editor's second box lies under the overlay's place, the top-right
    // corner of the screen; the keyboard focus is in its first box.
    Editor editor(GetSystemMetrics(SM_CXSCREEN) - 600, 0, 600, 300);
    ASSERT_NE(editor.Window(), nullptr);
    ASSERT_EQ(GetForegroundWindow(), editor.Window());

    PROCESS_INFORMATION recorder{};
    const LeftoverEnder endsRecorder(recorder);
    const StartedRecording started = StartRecordingProgram(recorder, macro);
    HWND main = started.main;
    HWND overlay = started.overlay;
    ASSERT_NE(overlay, nullptr) << "no recording started";
    RECT shown{};
    GetWindowRect(overlay, &shown);
    Screenshot("overlay-over-editor");

    EXPECT_TRUE(RunShellCommand("xdotool type --delay 40 ab", 20000));
    EXPECT_TRUE(WaitForText(editor.Box(1), "ab"))
        << "the editor's box got \"" << TextOfOther(editor.Box(1)) << "\"";
    EXPECT_EQ(GetForegroundWindow(), editor.Window());

    const std::string x = std::to_string((shown.left + shown.right) / 2);
    const std::string y = std::to_string((shown.top + shown.bottom) / 2);
    EXPECT_TRUE(RunShellCommand("xdotool mousemove " + x + " " + y +
                                    " && sleep 0.1 && xdotool click 1 && sleep 0.2 && "
                                    "xdotool type --delay 40 seen",
                                20000));
    EXPECT_TRUE(WaitForText(editor.Box(2), "seen"))
        << "the box beneath got \"" << TextOfOther(editor.Box(2)) << "\"";
    EXPECT_EQ(TextOfOther(editor.Box(1)), "ab");
    EXPECT_EQ(GetForegroundWindow(), editor.Window());
    EXPECT_TRUE(IsWindowVisible(overlay));

    EXPECT_TRUE(RunShellCommand("xdotool key Pause", 20000));
    EXPECT_TRUE(WaitForStatus(main, "Finished recording"));
    CloseProgram(main, recorder);
    DeleteFileA(macro.c_str());
}

// The journey of a user who works in an editor and has Olvane waiting with its
// hot keys: Control+Shift+F4 held a moment starts a recording, the text is
// typed, the recording is ended, and Control+Shift+F5 plays it back into the
// emptied editor, which must then hold exactly the text typed.
enum class RecordingEnd { PauseHeld, ControlEscape, AltF4OnOlvane };

struct JourneyCase {
    const char* name;
    const char* typed;
    RecordingEnd end;
};

TEST(Program, HotKeysRecordWhatIsTypedAndPlayItBackIntoTheEditor) {
    const olvane::test::TempFolder temp;  // a folder of this test's own
    const std::string folder = temp.Path().string() + "\\";
    const JourneyCase cases[] = {
        {"ended with Pause held", "hello world", RecordingEnd::PauseHeld},
        {"ended with Control+Esc", "Mixed Case 42", RecordingEnd::ControlEscape},
        {"ended by closing Olvane with Alt+F4", "bye now", RecordingEnd::AltF4OnOlvane},
    };
    Editor editor(100, 100, 600, 300);
    ASSERT_NE(editor.Window(), nullptr);
    int index = 0;
    for (const JourneyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string macro =
            std::string(folder) + "olvane-journey-" + std::to_string(++index) + ".mac";
        DeleteFileA(macro.c_str());
        PROCESS_INFORMATION olvane{};
        const LeftoverEnder endsOlvane(olvane);
        HWND main = StartWaitingProgram(olvane, macro);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitForStatus(main, "Ready to record"));
        WaitForInputIdle(olvane.hProcess, 5000);

        // Recording: the user works in the editor.
        SendMessageTimeoutA(editor.Box(1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""),
                            SMTO_ABORTIFHUNG, 5000, nullptr);
        ASSERT_TRUE(ClickInto(editor.Box(1)));
        ASSERT_TRUE(RunShellCommand(
            "xdotool keydown ctrl+shift+F4 && sleep 0.3 && xdotool keyup F4 shift ctrl", 20000));
        // Until the hot key's keys are seen released, the overlay says
        // "Waiting for keys to be released" and nothing typed is recorded.
        HWND overlay = nullptr;
        for (int wait = 0; wait < 500 && overlay == nullptr; ++wait) {
            HWND shown = WaitForOverlayOf(olvane.dwProcessId);
            if (shown != nullptr && TextOfOther(GetDlgItem(shown, 1035)) == "Recording") {
                overlay = shown;
            } else {
                Sleep(20);
            }
        }
        ASSERT_NE(overlay, nullptr) << "no recording started";
        // The recording's hooks are called on the program's thread, which
        // must be taking messages by then: on a loaded machine the first keys
        // typed at once after the overlay came up once went unrecorded.
        EXPECT_TRUE(TakesMessages(overlay));
        EXPECT_TRUE(
            RunShellCommand(std::string("xdotool type --delay 60 '") + c.typed + "'", 20000));
        EXPECT_TRUE(WaitForText(editor.Box(1), c.typed)) << "typed into the editor";
        switch (c.end) {
            case RecordingEnd::PauseHeld:
                EXPECT_TRUE(RunShellCommand(
                    "xdotool keydown Pause && sleep 0.2 && xdotool keyup Pause", 20000));
                EXPECT_TRUE(WaitForStatus(main, "Finished recording"));
                break;
            case RecordingEnd::ControlEscape:
                EXPECT_TRUE(RunShellCommand(
                    "xdotool keydown ctrl && sleep 0.1 && xdotool key Escape && sleep 0.1 && "
                    "xdotool keyup ctrl",
                    20000));
                EXPECT_TRUE(WaitForStatus(main, "Finished recording"));
                break;
            case RecordingEnd::AltF4OnOlvane:
                // The user switches to Olvane's window (from the task bar) and
                // closes it: the recording is written and the program ends.
                SetForegroundWindow(main);
                EXPECT_TRUE(WaitForForeground(main));
                EXPECT_TRUE(RunShellCommand(
                    "xdotool keydown alt && sleep 0.1 && xdotool key F4 && sleep 0.1 && "
                    "xdotool keyup alt",
                    20000));
                EXPECT_TRUE(WaitForProcessEnd(olvane)) << "Alt+F4 left Olvane running";
                main = StartWaitingProgram(olvane, macro);
                ASSERT_NE(main, nullptr);
                WaitForInputIdle(olvane.hProcess, 5000);
                break;
        }
        // Neither the keys of the hot key nor those of the ending gesture are
        // part of the macro: it starts with a press and ends with a release.
        const std::vector<KeyRecord> keys = KeyRecordsIn(macro);
        ASSERT_FALSE(keys.empty()) << "no macro written";
        EXPECT_TRUE(keys.front().message == WM_KEYDOWN) << Describe(keys);
        EXPECT_TRUE(keys.back().message == WM_KEYUP) << Describe(keys);

        // Playback into the emptied editor.
        SendMessageTimeoutA(editor.Box(1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""),
                            SMTO_ABORTIFHUNG, 5000, nullptr);
        ASSERT_TRUE(ClickInto(editor.Box(1)));
        ASSERT_TRUE(RunShellCommand(
            "xdotool keydown ctrl+shift+F5 && sleep 0.45 && xdotool keyup F5 shift ctrl", 20000));
        EXPECT_TRUE(WaitForStatus(main, "Finished playback"));
        EXPECT_TRUE(IsWindow(editor.Window())) << "the played macro closed the editor";
        // What is played reaches the editor when it gets to it, maybe after the status.
        EXPECT_TRUE(WaitForText(editor.Box(1), c.typed))
            << "the editor holds \"" << TextOfOther(editor.Box(1)) << "\"";
        CloseProgram(main, olvane);
        DeleteFileA(macro.c_str());
    }
}

// A macro file of these records, written as the library writes one.
void WriteMacro(const std::string& path, const std::vector<std::uint32_t>& fields) {
    std::ofstream out(path, std::ios::binary);
    out.write("SADHU", 6);
    for (const std::uint32_t field : fields) {
        out.write(reinterpret_cast<const char*>(&field), sizeof field);
    }
}

bool BecomesHeld(const std::vector<int>& codes, const std::string& held) {
    for (int i = 0; i < 500; ++i) {
        if (CodesDown(codes) == held) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

// Olvane ended from outside during a playback (the task manager's End task)
// cannot let go of what it holds; the next start of Olvane does.
TEST(Program, WhatAKilledPlaybackHeldIsLetGoAtTheNextStart) {
    const olvane::test::TempFolder temp;
    const std::string macro = temp.Path().string() + "\\olvane-held.mac";
    Editor editor(100, 100, 600, 300);
    ASSERT_NE(editor.Window(), nullptr);
    RECT box{};
    GetWindowRect(editor.Box(1), &box);
    const auto x = static_cast<std::uint32_t>((box.left + box.right) / 2);
    const auto y = static_cast<std::uint32_t>((box.top + box.bottom) / 2);
    // The button first: a click into a Wine window takes the key state from
    // the X server, which knows nothing of keys played through Wine.
    WriteMacro(macro, {WM_LBUTTONDOWN,
                       x,
                       y,
                       10,
                       0,
                       WM_KEYDOWN,
                       VK_SHIFT | (0x2A << 8),
                       1,
                       30,
                       0,
                       WM_KEYDOWN,
                       VK_CONTROL | (0x1D << 8),
                       1,
                       40,
                       0,
                       WM_KEYDOWN,
                       'A' | (0x1E << 8),
                       1,
                       50,
                       0,
                       WM_KEYUP,
                       'A' | (0x1E << 8),
                       1,
                       60000,
                       0,
                       WM_KEYUP,
                       VK_CONTROL | (0x1D << 8),
                       1,
                       60010,
                       0,
                       WM_KEYUP,
                       VK_SHIFT | (0x2A << 8),
                       1,
                       60020,
                       0,
                       WM_LBUTTONUP,
                       x,
                       y,
                       60030,
                       0});
    const std::vector<int> codes = {VK_SHIFT, VK_CONTROL, 'A', VK_LBUTTON};
    ASSERT_EQ(CodesDown(codes), "");
    {
        PROCESS_INFORMATION player = StartProgram("\"" + macro + "\" /playback");
        ASSERT_NE(player.hProcess, nullptr);
        const LeftoverEnder endsPlayer(player);
        ASSERT_TRUE(BecomesHeld(codes, "16 17 65 1")) << CodesDown(codes);
        TerminateProcess(player.hProcess, 1);
        WaitForSingleObject(player.hProcess, 5000);
    }
    Sleep(200);
    EXPECT_EQ(CodesDown(codes), "16 17 65 1") << "a killed playback left nothing down";

    PROCESS_INFORMATION next = StartProgram("");
    const LeftoverEnder endsNext(next);
    ASSERT_NE(next.hProcess, nullptr);
    HWND main = WaitForWindowOf(next.dwProcessId, "#32770", "Olvane v2.0");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(BecomesHeld(codes, "")) << CodesDown(codes);
    CloseProgram(main, next);
}

// Another program closing Olvane's window with a sent WM_CLOSE, which is what
// a task manager or a script does: the program must end as it does from its
// close box, and free its hot keys for the next start.
struct SentCloseCase {
    const char* name;
    bool recording;  // a recording from the command line runs when the close arrives
};

TEST(Program, ASentCloseEndsTheProgramSavesTheNameAndFreesTheHotKeys) {
    const olvane::test::TempFolder temp;  // a folder of this test's own
    const std::string folder = temp.Path().string() + "\\";
    const std::string macro = std::string(folder) + "olvane-sent-close.mac";
    const SentCloseCase cases[] = {{"idle", false}, {"recording", true}};
    for (const SentCloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(macro.c_str());
        PROCESS_INFORMATION process = StartProgram(c.recording ? "\"" + macro + "\" /record" : "");
        const LeftoverEnder endsProcess(process);
        ASSERT_NE(process.hProcess, nullptr);
        HWND main = WaitForWindowOf(process.dwProcessId, "#32770", "Olvane v2.0");
        ASSERT_NE(main, nullptr);
        if (c.recording) {
            ASSERT_NE(WaitForOverlayOf(process.dwProcessId), nullptr);
        } else {
            // Its hot key is taken while it runs.
            EXPECT_FALSE(RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_SHIFT, VK_F4));
            SendMessageTimeoutA(GetDlgItem(main, 1012), WM_SETTEXT, 0,
                                reinterpret_cast<LPARAM>(macro.c_str()), SMTO_ABORTIFHUNG, 5000,
                                nullptr);
        }

        DWORD_PTR answer = 0;
        EXPECT_NE(SendMessageTimeoutA(main, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0)
            << "Olvane.exe still runs after the close";
        const BOOL registered = RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_SHIFT, VK_F4);
        EXPECT_TRUE(registered) << "the record hot key is still taken: a second Olvane gets none";
        if (registered) {
            UnregisterHotKey(nullptr, 0x7001);
        }
        WaitForProcessEnd(process);  // by force, if it is still there
        if (c.recording) {
            EXPECT_NE(GetFileAttributesA(macro.c_str()), INVALID_FILE_ATTRIBUTES)
                << "the recording was not written";
        }

        // The name in the box was kept as the last file for the next start.
        PROCESS_INFORMATION next = StartProgram("");
        const LeftoverEnder endsNext(next);
        ASSERT_NE(next.hProcess, nullptr);
        main = WaitForWindowOf(next.dwProcessId, "#32770", "Olvane v2.0");
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(TextOfOther(GetDlgItem(main, 1012)), macro);
        CloseProgram(main, next);
    }
    DeleteFileA(macro.c_str());
}

}  // namespace
}  // namespace olvane::win32::test
