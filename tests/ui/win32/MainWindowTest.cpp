#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "AboutDialog.h"
#include "DialogTestFixture.h"
#include "OlvaneDialog2.h"
#include "PointFont.h"
#include "TempFolder.h"
#include "WideText.h"

namespace olvane::win32::test {
namespace {

constexpr const char* kMainCaption = "Olvane v2.0";
constexpr int kSessionControls[] = {1014, 1012, 1013, 1005, 1017};

class MainWindowTest : public DialogTestFixture {
protected:
    // Runs the real main window with commandLine; step runs inside it, and the
    // window is closed (Escape) afterwards if the step left it open.
    int RunMain(const std::function<void(HWND)>& step, const std::string& commandLine = "") {
        WindowScript script(ByCaption(kMainCaption), [&](HWND window) {
            mainWindow_ = window;
            step(window);
            if (IsWindow(window) && IsWindowVisible(window)) {
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            }
        });
        OlvaneDialog2 dialog(Services());
        dialog.commandLineText = commandLine;
        const int result = dialog.DoModal();
        EXPECT_TRUE(script.Ran());
        return result;
    }

    // The library's end of a session: its callback posts, the queue delivers.
    void FinishSession() {
        library_.Finish();
        PumpMessages(200);
    }

    std::string ExistingMacroFile() {
        const std::string path = temp_.File("olvane-win32-ui-test.mac");
        std::ofstream(path, std::ios::binary) << "SADHU" << '\0';
        return path;
    }

    HWND mainWindow_ = nullptr;
    olvane::test::TempFolder temp_;
};

TEST_F(MainWindowTest, AfterInitTheStatusBarSaysReadyAndTheBoxHoldsTheLastFile) {
    options_.stored.ui.lastFile = "C:\\macros\\last.mac";
    RunMain([&](HWND window) {
        EXPECT_EQ(StatusBarText(window), "Ready to record");
        EXPECT_EQ(ItemTextOf(window, 1012), "C:\\macros\\last.mac");
        HWND bar = GetDlgItem(window, 123);
        ASSERT_NE(bar, nullptr);
        char className[64] = {};
        GetClassNameA(bar, className, sizeof className);
        EXPECT_STREQ(className, STATUSCLASSNAMEA);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)), 0x50000003u);
        EXPECT_FALSE(SendMessageA(bar, SB_ISSIMPLE, 0, 0));
        int edges[4] = {};
        EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 1);
        EXPECT_EQ(edges[0], 400);
        // Docked along the bottom of the dialog's client area.
        RECT client{}, barRect{};
        GetClientRect(window, &client);
        GetWindowRect(bar, &barRect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&barRect), 2);
        EXPECT_EQ(barRect.bottom, client.bottom);
        EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
        EXPECT_EQ(TextOf(window), "Olvane v2.0");
        ExpectControlsAt(window, {{1012, 51, 6, 151, 12},
                                  {1013, 204, 4, 42, 14},
                                  {1014, 29, 23, 50, 14},
                                  {1005, 87, 22, 50, 14},
                                  {1017, 149, 22, 50, 14},
                                  {1018, 215, 22, 30, 14}});
        EXPECT_EQ(ItemTextOf(window, 1014), "&Record");
        EXPECT_EQ(ItemTextOf(window, 1005), "&Playback");
        EXPECT_EQ(ItemTextOf(window, 1017), "&Options");
        // No default button: Enter ends the dialog, as Escape does.
        EXPECT_EQ(LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0)), IDOK);
        for (int id : {1013, 1014, 1005, 1017, 1018}) {
            EXPECT_EQ(GetWindowLongA(GetDlgItem(window, id), GWL_STYLE) & 0x0F, BS_PUSHBUTTON)
                << id;
        }
        RECT units{0, 0, 250, 52};
        MapDialogRect(window, &units);
        EXPECT_EQ(client.right, units.right);
        EXPECT_EQ(client.bottom, units.bottom);
        const LONG style = GetWindowLongA(window, GWL_STYLE);
        EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
        Screenshot("main-window");
    });
}

TEST_F(MainWindowTest, WithoutACommandLineTheStoredHotkeysAreRegistered) {
    options_.stored.ui.recordHotkey = {MOD_CONTROL | MOD_ALT, VK_F11};
    options_.stored.ui.playbackHotkey = {MOD_CONTROL | MOD_ALT, VK_F12};
    RunMain([&](HWND) {
        EXPECT_FALSE(HotkeyIsFree(MOD_CONTROL | MOD_ALT, VK_F11));
        EXPECT_FALSE(HotkeyIsFree(MOD_CONTROL | MOD_ALT, VK_F12));
    });
    // Gone with the window.
    EXPECT_TRUE(HotkeyIsFree(MOD_CONTROL | MOD_ALT, VK_F11));
}

struct StartCase {
    int button;
    const char* fileName;
    const char* message;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "button " << c.button << " with \"" << c.fileName << '"';
}

class MainStartRefusedTest : public MainWindowTest,
                             public ::testing::WithParamInterface<StartCase> {};

TEST_P(MainStartRefusedTest, ABadNameShowsItsMessageAndStartsNothing) {
    const StartCase c = GetParam();
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, c.fileName);
        Click(window, c.button);
        EXPECT_FALSE(IsIconic(window));
        EXPECT_TRUE(IsEnabled(window, 1014));
    });
    EXPECT_EQ(library_.recordCalls, 0);
    EXPECT_EQ(library_.playbackCalls, 0);
    ASSERT_EQ(boxes_.Seen().size(), 1u);
    EXPECT_EQ(boxes_.Seen()[0].caption, "Olvane Error");
    EXPECT_EQ(boxes_.Seen()[0].text, c.message);
    EXPECT_EQ(boxes_.Seen()[0].owner, mainWindow_);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MainStartRefusedTest,
    ::testing::Values(StartCase{1014, "", "Please enter a valid filename to record to."},
                      StartCase{1005, "", "Please enter a valid filename to playback."},
                      StartCase{1005, "C:\\no\\such\\folder\\x.mac",
                                "Please enter a valid filename to playback.File does not exist."}));

TEST_F(MainWindowTest, ALibraryErrorShowsTheSystemsText) {
    library_.recordResult = ERROR_ACCESS_DENIED;
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\new.mac");
        Click(window, 1014);
        EXPECT_FALSE(IsIconic(window));
        EXPECT_TRUE(IsEnabled(window, 1005));
    });
    char expected[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   ERROR_ACCESS_DENIED, 0, expected, sizeof expected, nullptr);
    ASSERT_EQ(library_.recordCalls, 1);
    ASSERT_EQ(boxes_.Seen().size(), 1u);
    EXPECT_EQ(boxes_.Seen()[0].text, expected);
    EXPECT_NE(boxes_.Seen()[0].text, "");
}

// The system has no text for the library's own code: the box names the file
// and says what is wrong with it.
TEST_F(MainWindowTest, ANonMacroFileIsNamedInTheErrorBox) {
    library_.playbackResult = OLVANE_NOT_A_MACRO_FILE;
    const std::string file = ExistingMacroFile();
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, file.c_str());
        Click(window, 1005);
    });
    ASSERT_EQ(boxes_.Seen().size(), 1u);
    EXPECT_EQ(boxes_.Seen()[0].caption, "Olvane Error");
    EXPECT_EQ(boxes_.Seen()[0].text, "\"" + file + "\" is not an Olvane macro file.");
}

// Layered, click-through, top-most, 178/255 opaque, in the primary screen's
// top-right corner, never the active window.
void ExpectOverlayLook(HWND overlay, HWND mainWindow) {
    const LONG_PTR exStyle = GetWindowLongPtrA(overlay, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & WS_EX_LAYERED, WS_EX_LAYERED);
    EXPECT_EQ(exStyle & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
    EXPECT_EQ(exStyle & WS_EX_TOPMOST, WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongPtrA(overlay, GWL_STYLE) & WS_CAPTION, 0);
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(overlay, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 178);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    RECT own{};
    GetWindowRect(overlay, &own);
    WINDOWINFO desktop{};
    desktop.cbSize = sizeof desktop;
    GetWindowInfo(GetDesktopWindow(), &desktop);
    EXPECT_EQ(own.right, desktop.rcClient.right);
    EXPECT_EQ(own.top, 0);
    RECT units{0, 0, 87, 65};
    MapDialogRect(overlay, &units);
    EXPECT_EQ(own.right - own.left, units.right);
    EXPECT_EQ(own.bottom - own.top, units.bottom);
    EXPECT_EQ(GetWindow(overlay, GW_OWNER), mainWindow);
    EXPECT_NE(GetForegroundWindow(), overlay);
    EXPECT_NE(GetActiveWindow(), overlay);
    EXPECT_EQ(ItemTextOf(overlay, 1033), "Olvane");
    ExpectControlsAt(overlay, {{1033, 23, 2, 58, 12},
                               {1035, 28, 15, 53, 10},
                               {1036, 0, 27, 81, 11},
                               {1037, 0, 40, 81, 21}});
}

int FontHeight(HWND overlay, int id) {
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(overlay, id, WM_GETFONT, 0, 0));
    LOGFONTA made{};
    GetObjectA(font, sizeof made, &made);
    return made.lfHeight;
}

int PointHeight(int tenths) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return -MulDiv(tenths, dpi, 720);
}

TEST_F(MainWindowTest, ARecordingShowsTheOverlayAndItsEndRestoresTheWindow) {
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\new.mac");
        Click(window, 1014);
        ASSERT_EQ(library_.recordCalls, 1);
        EXPECT_EQ(library_.lastFileName, "C:\\macros\\new.mac");
        EXPECT_TRUE(IsIconic(window));
        for (int id : kSessionControls) {
            EXPECT_FALSE(IsEnabled(window, id)) << id;
        }
        EXPECT_TRUE(IsEnabled(window, 1018));
        HWND overlay = FindOverlay();
        ASSERT_NE(overlay, nullptr);
        ExpectOverlayLook(overlay, window);
        EXPECT_EQ(ItemTextOf(overlay, 1035), "Recording");
        EXPECT_EQ(ItemTextOf(overlay, 1036), "00:00:00");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(overlay, 1037)));
        EXPECT_EQ(FontHeight(overlay, 1033), PointHeight(150));
        EXPECT_EQ(FontHeight(overlay, 1035), PointHeight(100));
        EXPECT_EQ(FontHeight(overlay, 1036), PointHeight(160));
        Screenshot("overlay-recording");
        // Hot keys do nothing while a session runs.
        SendMessageA(window, WM_HOTKEY, 2, 0);
        EXPECT_EQ(library_.playbackCalls, 0);

        FinishSession();
        EXPECT_EQ(FindOverlay(), nullptr);
        EXPECT_FALSE(IsIconic(window));
        EXPECT_EQ(StatusBarText(window), "Finished recording");
        for (int id : kSessionControls) {
            EXPECT_TRUE(IsEnabled(window, id)) << id;
        }
    });
}

TEST_F(MainWindowTest, TheOverlayRefreshesItsTimeFromItsTimer) {
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\timed.mac");
        Click(window, 1014);
        HWND overlay = FindOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(ItemTextOf(overlay, 1036), "00:00:00");
        // Nothing but the overlay's one-second timer rewrites the label here.
        std::string shown = "00:00:00";
        for (int i = 0; i < 60 && shown == "00:00:00"; ++i) {
            PumpMessages(50);
            shown = ItemTextOf(overlay, 1036);
        }
        EXPECT_EQ(shown, "00:00:01");
        EXPECT_EQ(ItemTextOf(overlay, 1035), "Recording");
        FinishSession();
    });
}

TEST_F(MainWindowTest, APlaybackOverlayShowsEachProgressReport) {
    const std::string file = ExistingMacroFile();
    options_.stored.playback.repeatCount = 3;
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, file.c_str());
        Click(window, 1005);
        ASSERT_EQ(library_.playbackCalls, 1);
        EXPECT_EQ(library_.lastOptions.repeatCount, 3u);
        HWND overlay = FindOverlay();
        ASSERT_NE(overlay, nullptr);
        ExpectOverlayLook(overlay, window);
        EXPECT_EQ(ItemTextOf(overlay, 1035), "Playing back");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(overlay, 1037)));
        EXPECT_EQ(FontHeight(overlay, 1036), PointHeight(120));
        ASSERT_NE(library_.progress, nullptr);
        // As the library reports from inside its hook: the label changes at once.
        library_.progress(1, 3, 5, 40);
        EXPECT_EQ(ItemTextOf(overlay, 1037), "Message 5 of 40\nIteration 2 of 4");
        Screenshot("overlay-playback");
        FinishSession();
        EXPECT_EQ(FindOverlay(), nullptr);
        EXPECT_EQ(StatusBarText(window), "Finished playback");
        EXPECT_FALSE(IsIconic(window));
    });
}

TEST_F(MainWindowTest, CloseAfterPlaybackClosesTheWindowAndSavesTheName) {
    const std::string file = ExistingMacroFile();
    options_.stored.ui.closeAfterPlayback = true;
    bool closedByItself = false;
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, file.c_str());
        Click(window, 1005);
        FinishSession();
        closedByItself = !IsWindow(window) || !IsWindowVisible(window);
    });
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(options_.saves.size(), 1u);
    EXPECT_EQ(options_.stored.ui.lastFile, file);
}

TEST_F(MainWindowTest, TheRecordHotkeyStartsARecordingOnlyWhenIdle) {
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\hot.mac");
        SendMessageA(window, WM_HOTKEY, 3, 0);  // no such hot key
        EXPECT_EQ(library_.recordCalls, 0);
        SendMessageA(window, WM_HOTKEY, 1, 0);
        ASSERT_EQ(library_.recordCalls, 1);
        SendMessageA(window, WM_HOTKEY, 1, 0);
        EXPECT_EQ(library_.recordCalls, 1);
        FinishSession();
    });
}

TEST_F(MainWindowTest, ClosingSavesTheNameAndEscapeDoesNot) {
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\closed.mac");
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(options_.saves.size(), 1u);
    EXPECT_EQ(options_.stored.ui.lastFile, "C:\\macros\\closed.mac");

    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\escaped.mac");
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(options_.saves.size(), 1u);
    EXPECT_EQ(options_.stored.ui.lastFile, "C:\\macros\\closed.mac");
}

// Keys typed into the name box reach the dialog manager through the window's
// own loop: Enter and Escape end the program without saving the name.
class MainKeyTest : public MainWindowTest, public ::testing::WithParamInterface<WPARAM> {};

TEST_P(MainKeyTest, EnterAndEscapeInTheNameBoxEndWithoutSaving) {
    // The key is only queued here: the window's loop must be the one that
    // takes it, and nothing else may end the dialog.
    WindowScript typing(ByCaption(kMainCaption), [&](HWND window) {
        HWND edit = GetDlgItem(window, 1012);
        SetWindowTextA(edit, "C:\\macros\\typed.mac");
        SetFocus(edit);
        PostMessageA(edit, WM_KEYDOWN, GetParam(), 0);
    });
    OlvaneDialog2 dialog(Services());
    const int result = dialog.DoModal();
    EXPECT_TRUE(typing.Ran());
    EXPECT_FALSE(watchdog_.Fired());
    EXPECT_EQ(result, GetParam() == VK_RETURN ? IDOK : IDCANCEL);
    EXPECT_EQ(options_.saves.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, MainKeyTest, ::testing::Values(VK_RETURN, VK_ESCAPE));

TEST_F(MainWindowTest, ACommandLineStartsItsSessionAndRegistersNoHotkeys) {
    RunMain(
        [&](HWND window) {
            EXPECT_EQ(ItemTextOf(window, 1012), "my macro.mac");
            EXPECT_TRUE(IsIconic(window));
            EXPECT_EQ(StatusBarText(window), "Ready to record");
            EXPECT_TRUE(HotkeyIsFree(MOD_CONTROL | MOD_SHIFT, VK_F4));
            EXPECT_NE(FindOverlay(), nullptr);
            FinishSession();
            EXPECT_EQ(StatusBarText(window), "Finished recording");
        },
        "\"my macro.mac\" /record /ignoremouse");
    ASSERT_EQ(library_.recordCalls, 1);
    EXPECT_EQ(library_.lastFileName, "my macro.mac");
    EXPECT_EQ(library_.lastMouse, OLVANE_MOUSE_NONE);
}

TEST_F(MainWindowTest, OptionsOkReregistersTheHotkeysFromTheSavedSettings) {
    HWND optionsOwner = nullptr;
    WindowScript inOptions(ByCaption("Olvane Options"), [&](HWND dialog) {
        optionsOwner = GetWindow(dialog, GW_OWNER);
        SendDlgItemMessageA(dialog, 1038, HKM_SETHOTKEY, MAKEWORD(VK_F9, HOTKEYF_ALT), 0);
        Click(dialog, IDOK);
    });
    RunMain([&](HWND window) {
        EXPECT_FALSE(HotkeyIsFree(MOD_CONTROL | MOD_SHIFT, VK_F4));
        Click(window, 1017);
        EXPECT_EQ(optionsOwner, window);
        EXPECT_FALSE(HotkeyIsFree(MOD_ALT, VK_F9));
        EXPECT_TRUE(HotkeyIsFree(MOD_CONTROL | MOD_SHIFT, VK_F4));
        EXPECT_FALSE(HotkeyIsFree(MOD_CONTROL | MOD_SHIFT, VK_F5));
    });
    EXPECT_TRUE(inOptions.Ran());
}

// The Options dialog opens where its template puts it: its client area at
// 0, 0 of the main window's, not centred on the screen.
TEST_F(MainWindowTest, OptionsOpenAtTheCornerOfTheMainWindow) {
    POINT options{0, 0};
    WindowScript inOptions(ByCaption("Olvane Options"), [&](HWND dialog) {
        ClientToScreen(dialog, &options);
        Click(dialog, IDCANCEL);
    });
    RunMain([&](HWND window) {
        // Away from where a centred dialog would stand.
        SetWindowPos(window, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Click(window, 1017);
        POINT corner{0, 0};
        ClientToScreen(window, &corner);
        EXPECT_EQ(options.x, corner.x);
        EXPECT_EQ(options.y, corner.y);
    });
    EXPECT_TRUE(inOptions.Ran());
}

TEST_F(MainWindowTest, TheAboutBoxShowsItsTextsAndLinks) {
    HWND aboutOwner = nullptr;
    std::string links;
    WindowScript inAbout(ByCaption("About Olvane"), [&](HWND about) {
        aboutOwner = GetWindow(about, GW_OWNER);
        links = ItemTextOf(about, 1009);
        const LONG style = GetWindowLongA(GetDlgItem(about, 1009), GWL_STYLE);
        EXPECT_EQ(style & ES_READONLY, ES_READONLY);
        EXPECT_EQ(style & ES_MULTILINE, ES_MULTILINE);
        Screenshot("about-box");
        Click(about, IDOK);
    });
    RunMain([&](HWND window) { Click(window, 1018); });
    EXPECT_TRUE(inAbout.Ran());
    EXPECT_EQ(aboutOwner, mainWindow_);
    EXPECT_EQ(links, AboutDialog::kLinkText);
}

// The combination pressed on the keyboard, as the system sees hardware input.
void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST_F(MainWindowTest, PressingTheStoredHotkeyStartsARecording) {
    options_.stored.ui.recordHotkey = {MOD_CONTROL | MOD_SHIFT, VK_F8};
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\pressed.mac");
        PressKeys({VK_CONTROL, VK_SHIFT, VK_F8});
        for (int i = 0; i < 50 && library_.recordCalls == 0; ++i) {
            PumpMessages(20);
        }
        ASSERT_EQ(library_.recordCalls, 1);
        EXPECT_EQ(library_.lastFileName, "C:\\macros\\pressed.mac");
        FinishSession();
    });
}

// Held hot-key keys would mix into what is played or be the recording's first
// events: the session waits, saying so, until they are let go.
TEST_F(MainWindowTest, AHeldHotkeyStartsItsSessionOnceItsKeysAreUp) {
    options_.stored.ui.recordHotkey = {MOD_CONTROL | MOD_SHIFT, VK_F8};
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "C:\\macros\\held.mac");
        // Held on the X server: Wine takes its key state from there.
        ASSERT_TRUE(RunShellCommand("xdotool keydown ctrl+shift+F8", 10000));
        HWND overlay = nullptr;
        for (int i = 0; i < 50 && overlay == nullptr; ++i) {
            PumpMessages(20);
            overlay = FindOverlay();
        }
        const std::string shownWhileHeld = overlay != nullptr ? ItemTextOf(overlay, 1035) : "";
        PumpMessages(300);  // still held
        const bool startedWhileHeld = library_.recordCalls != 0;
        // Let go before anything can stop the test: the next tests need a free keyboard.
        ASSERT_TRUE(RunShellCommand("xdotool keyup F8 keyup shift keyup ctrl", 10000));
        EXPECT_EQ(shownWhileHeld, "Waiting for keys to be released");
        EXPECT_FALSE(startedWhileHeld);
        for (int i = 0; i < 50 && library_.recordCalls == 0; ++i) {
            PumpMessages(20);
        }
        ASSERT_EQ(library_.recordCalls, 1);
        overlay = FindOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(ItemTextOf(overlay, 1035), "Recording");
        FinishSession();
    });
}

// Another program holds the record hot key: the status bar names it.
TEST_F(MainWindowTest, AHotkeyInUseIsNamedInTheStatusBar) {
    constexpr int kOtherProgramsId = 0x7000;
    ASSERT_TRUE(RegisterHotKey(nullptr, kOtherProgramsId, MOD_CONTROL | MOD_SHIFT, VK_F4));
    RunMain([&](HWND window) {
        EXPECT_EQ(StatusBarText(window),
                  "Record hot key in use by another program: Control+Shift+F4");
    });
    UnregisterHotKey(nullptr, kOtherProgramsId);
}

// The tooltip window of this thread that is shown, or null.
HWND ShownTooltip() {
    HWND shown = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// The text a tooltip window holds for the status bar of window.
std::string TipTextOf(HWND tip, HWND window) {
    wchar_t text[512] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window, 123));
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return Utf8FromWide(text);
}

// How wide a text is drawn in the status bar's font.
int DrawnWidth(HWND bar, const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    HDC dc = GetDC(bar);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(bar, dc);
    return static_cast<int>(size.cx);
}

// Another program holds the hot keys: the status bar says so, however long
// the text. Where the window is too narrow for it, what is wrong shows first
// and the text ends in an ellipsis inside the window, the whole of it a
// tooltip where the pointer rests on the bar; a text that fits has no tooltip.
TEST_F(MainWindowTest, AStatusTooLongForTheBarShowsItsBeginningAndTheWholeAsATooltip) {
    constexpr UINT kAll = MOD_CONTROL | MOD_SHIFT | MOD_ALT;
    struct Case {
        const char* whole;
        std::uint16_t recordKey;  // 0: free
        std::uint16_t playbackKey;
        const char* beginning;  // null: shown whole
    };
    // The longest the program says: both hot keys, every modifier, the longest key names.
    const Case cases[] = {
        {"Both hot keys in use by other programs: Control+Shift+Alt+Print Screen (record), "
         "Control+Shift+Alt+Scroll Lock (playback)",
         VK_SNAPSHOT, VK_SCROLL, "Both hot keys in use by other programs"},
        {"Ready to record", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        options_.stored.ui.recordHotkey = {kAll, VK_SNAPSHOT};
        options_.stored.ui.playbackHotkey = {kAll, VK_SCROLL};
        if (c.recordKey != 0) {
            ASSERT_TRUE(RegisterHotKey(nullptr, 0x7001, kAll, c.recordKey));
            ASSERT_TRUE(RegisterHotKey(nullptr, 0x7002, kAll, c.playbackKey));
        }
        RunMain([&](HWND window) {
            HWND bar = GetDlgItem(window, 123);
            const std::string shown = StatusBarText(window);
            const std::string ellipsis = "\u2026";
            if (c.beginning == nullptr) {
                EXPECT_EQ(shown, c.whole);
            } else {
                ASSERT_GT(shown.size(), ellipsis.size());
                EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
                const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
                EXPECT_EQ(std::string(c.whole).rfind(kept, 0), 0u) << shown;
                EXPECT_EQ(kept.rfind(c.beginning, 0), 0u) << shown;
            }
            // Inside the window, borders and padding included.
            RECT part{};
            SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
            RECT client{};
            GetClientRect(window, &client);
            EXPECT_LE(part.left + DrawnWidth(bar, shown) + 8, client.right) << shown;
            Screenshot(c.beginning != nullptr ? "main-window-long-status" : "main-window");

            // The pointer rests on the status bar, as a user's would.
            RECT barRect{};
            GetWindowRect(bar, &barRect);
            ASSERT_TRUE(RunShellCommand("xdotool mousemove " + std::to_string(barRect.left + 60) +
                                            " " +
                                            std::to_string((barRect.top + barRect.bottom) / 2) +
                                            " && sleep 0.1 && xdotool mousemove_relative 1 0",
                                        20000));
            HWND tip = nullptr;
            for (int i = 0; i < 60 && tip == nullptr; ++i) {
                PumpMessages(50);
                tip = ShownTooltip();
            }
            if (c.beginning == nullptr) {
                EXPECT_EQ(tip, nullptr) << "a tooltip for a text shown whole";
            } else {
                ASSERT_NE(tip, nullptr) << "no tooltip";
                EXPECT_EQ(TipTextOf(tip, window), c.whole);
                Screenshot("main-window-status-tooltip");
            }
        });
        if (c.recordKey != 0) {
            UnregisterHotKey(nullptr, 0x7001);
            UnregisterHotKey(nullptr, 0x7002);
        }
    }
}

// The chosen name has characters outside the ANSI code page: all of them arrive.
TEST_F(MainWindowTest, BrowseReplacesTheNameWithTheChosenFileOnly) {
    const std::string folder = Utf8FromWide(temp_.Path().wstring()) + "\\";
    const std::string chosen = folder + "\xd0\xb2\xd1\x8b\xd0\xb1\xd0\xbe\xd1\x80.mac";
    int round = 0;
    // The system's open-file dialog: its file-name box is the combo box 0x47C
    // (or, in older layouts, the edit box 0x480).
    WindowScript inOpen(ByCaption("Open"), [&](HWND dialog) {
        HWND name = GetDlgItem(dialog, 0x47C);
        if (name == nullptr) {
            name = GetDlgItem(dialog, 0x480);
        }
        ASSERT_NE(name, nullptr);
        SetWindowTextW(name, WideFromUtf8(chosen).c_str());
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ++round;
    });
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "before.mac");
        Click(window, 1013);
        EXPECT_EQ(ItemTextOf(window, 1012), chosen);
    });
    EXPECT_EQ(round, 1);
}

TEST_F(MainWindowTest, BrowseCancelledLeavesTheName) {
    WindowScript inOpen(ByCaption("Open"),
                        [&](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    RunMain([&](HWND window) {
        SetDlgItemTextA(window, 1012, "before.mac");
        Click(window, 1013);
        EXPECT_EQ(ItemTextOf(window, 1012), "before.mac");
    });
    EXPECT_TRUE(inOpen.Ran());
}

}  // namespace
}  // namespace olvane::win32::test
