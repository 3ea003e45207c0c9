#include <windows.h>

#include <commctrl.h>

#include <ostream>

#include "DialogTestFixture.h"
#include "OptionsDialog.h"

namespace olvane::win32::test {
namespace {

constexpr const char* kOptionsCaption = "Olvane Options";

class OptionsWindowTest : public DialogTestFixture {
protected:
    // Opens the real Options dialog, runs step inside it, returns its result.
    // A step that leaves the dialog open has it cancelled.
    int RunOptions(const std::function<void(HWND)>& step) {
        WindowScript script(ByCaption(kOptionsCaption), [&](HWND dialog) {
            step(dialog);
            if (IsWindowVisible(dialog)) {
                Click(dialog, IDCANCEL);
            }
        });
        OptionsDialog dialog(Services().views.CreateOptionsView(), options_);
        const int result = dialog.DoModal();
        EXPECT_TRUE(script.Ran());
        return result;
    }
};

struct RepeatCase {
    const char* text;
    bool accepted;
    std::uint32_t saved;  // when accepted
};
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class OptionsRepeatTest : public OptionsWindowTest,
                          public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(OptionsRepeatTest, RepetitionsAreCheckedOnOk) {
    const RepeatCase c = GetParam();
    bool openAfterMessage = false;
    const int result = RunOptions([&](HWND dialog) {
        Click(dialog, 1029);  // stored 0: the box starts clear
        ASSERT_TRUE(IsCheckedItem(dialog, 1029));
        EXPECT_TRUE(IsEnabled(dialog, 1028));
        SetDlgItemTextA(dialog, 1028, c.text);
        Click(dialog, IDOK);
        openAfterMessage = IsWindowVisible(dialog) != FALSE;
    });
    if (c.accepted) {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(boxes_.Seen().empty());
        EXPECT_EQ(options_.saves.size(), 1u);
        EXPECT_EQ(options_.stored.playback.repeatCount, c.saved);
    } else {
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(openAfterMessage);
        EXPECT_EQ(options_.saves.size(), 0u);
        ASSERT_EQ(boxes_.Seen().size(), 1u);
        EXPECT_EQ(boxes_.Seen()[0].caption, "Olvane Input Error");
        EXPECT_EQ(boxes_.Seen()[0].text, OptionsDialog::kRepeatMessage);
        EXPECT_TRUE(boxes_.Seen()[0].errorIcon);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, OptionsRepeatTest,
                         ::testing::Values(RepeatCase{"0", false, 0}, RepeatCase{"-2", false, 0},
                                           RepeatCase{"", false, 0}, RepeatCase{"abc", false, 0},
                                           RepeatCase{"1", true, 1}, RepeatCase{"25", true, 25}));

// A hot key that cannot be stored is refused on OK with an input error, the
// dialog staying open and nothing saved: a letter alone, which would take
// that letter from all typing, and the record hot key's own combination,
// which the system would give to one of them only.
TEST_F(OptionsWindowTest, HotkeysThatCannotBeStoredAreRefusedOnOk) {
    struct Case {
        const char* name;
        WORD playbackValue;   // what the control holds after the user's keys
        const char* refusal;  // how the message begins
    };
    const Case cases[] = {
        {"a letter alone", MAKEWORD('A', 0), "The playback hot key A would take"},
        {"the record hot key's combination", MAKEWORD(VK_F4, HOTKEYF_CONTROL | HOTKEYF_SHIFT),
         "The record and playback hot keys are both Control+Shift+F4. Please choose another "
         "combination for one of them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        bool openAfterMessage = false;
        const int result = RunOptions([&](HWND dialog) {
            SendDlgItemMessageA(dialog, 1039, HKM_SETHOTKEY, c.playbackValue, 0);
            Click(dialog, IDOK);
            openAfterMessage = IsWindowVisible(dialog) != FALSE;
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(openAfterMessage);
        EXPECT_EQ(options_.saves.size(), 0u);
        ASSERT_EQ(boxes_.Seen().size(), 1u);
        EXPECT_EQ(boxes_.Seen()[0].caption, "Olvane Input Error");
        EXPECT_EQ(boxes_.Seen()[0].text.rfind(c.refusal, 0), 0u) << boxes_.Seen()[0].text;
        EXPECT_TRUE(boxes_.Seen()[0].errorIcon);
    }
}

TEST_F(OptionsWindowTest, RepeatClearedIgnoresTheCountBox) {
    options_.stored.playback.repeatCount = 3;
    RunOptions([&](HWND dialog) {
        EXPECT_TRUE(IsCheckedItem(dialog, 1029));
        EXPECT_EQ(ItemTextOf(dialog, 1028), "3");
        Click(dialog, 1029);
        EXPECT_FALSE(IsEnabled(dialog, 1028));
        SetDlgItemTextA(dialog, 1028, "abc");
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(boxes_.Seen().empty());
    EXPECT_EQ(options_.saves.size(), 1u);
    EXPECT_EQ(options_.stored.playback.repeatCount, 0u);
}

struct IntervalCase {
    bool ownSpeed;
    const char* text;
    bool accepted;
    std::uint32_t saved;
};
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << (c.ownSpeed ? "own speed, " : "recorded speed, ") << '"' << c.text << '"';
}

class OptionsIntervalTest : public OptionsWindowTest,
                            public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(OptionsIntervalTest, TheIntervalIsCheckedOnlyAtOwnSpeed) {
    const IntervalCase c = GetParam();
    options_.stored.playback.atRecordedSpeed = !c.ownSpeed;
    options_.stored.playback.intervalMs = 70;
    RunOptions([&](HWND dialog) {
        EXPECT_EQ(IsCheckedItem(dialog, 1023), c.ownSpeed);
        EXPECT_EQ(IsCheckedItem(dialog, 1022), !c.ownSpeed);
        EXPECT_EQ(IsEnabled(dialog, 1024), c.ownSpeed);
        EXPECT_EQ(ItemTextOf(dialog, 1024), "70");
        SetDlgItemTextA(dialog, 1024, c.text);
        Click(dialog, IDOK);
    });
    if (c.accepted) {
        EXPECT_TRUE(boxes_.Seen().empty());
        EXPECT_EQ(options_.saves.size(), 1u);
        EXPECT_EQ(options_.stored.playback.intervalMs, c.saved);
        EXPECT_EQ(options_.stored.playback.atRecordedSpeed, !c.ownSpeed);
    } else {
        EXPECT_EQ(options_.saves.size(), 0u);
        ASSERT_EQ(boxes_.Seen().size(), 1u);
        EXPECT_EQ(boxes_.Seen()[0].caption, "Olvane Input Error");
        EXPECT_EQ(boxes_.Seen()[0].text, OptionsDialog::kIntervalMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, OptionsIntervalTest,
                         ::testing::Values(IntervalCase{true, "", false, 0},
                                           IntervalCase{true, "x1", false, 0},
                                           IntervalCase{true, "0", true, 0},
                                           IntervalCase{true, "250", true, 250},
                                           IntervalCase{true, "-50", true, 4294967246u},
                                           IntervalCase{false, "abc", true, 0}));

TEST_F(OptionsWindowTest, ANegativeIntervalShowsAsItWasTyped) {
    options_.stored.playback.atRecordedSpeed = false;
    options_.stored.playback.intervalMs = 4294967246u;
    RunOptions([&](HWND dialog) { EXPECT_EQ(ItemTextOf(dialog, 1024), "-50"); });
}

TEST_F(OptionsWindowTest, RepetitionsAreCheckedBeforeTheInterval) {
    options_.stored.playback.atRecordedSpeed = false;
    RunOptions([&](HWND dialog) {
        Click(dialog, 1029);
        SetDlgItemTextA(dialog, 1028, "0");
        SetDlgItemTextA(dialog, 1024, "");
        Click(dialog, IDOK);
    });
    ASSERT_EQ(boxes_.Seen().size(), 1u);
    EXPECT_EQ(boxes_.Seen()[0].text, OptionsDialog::kRepeatMessage);
}

TEST_F(OptionsWindowTest, TheMessageBoxIsOwnedByTheOptionsDialog) {
    HWND shown = nullptr;
    RunOptions([&](HWND dialog) {
        shown = dialog;
        Click(dialog, 1029);
        SetDlgItemTextA(dialog, 1028, "");
        Click(dialog, IDOK);
    });
    ASSERT_EQ(boxes_.Seen().size(), 1u);
    EXPECT_EQ(boxes_.Seen()[0].owner, shown);
}

TEST_F(OptionsWindowTest, SpeedButtonsEnableTheIntervalAndKeepTheLoadedAddFlag) {
    options_.stored.playback.atRecordedSpeed = true;
    options_.stored.playback.addToRecordedTime = true;
    RunOptions([&](HWND dialog) {
        EXPECT_FALSE(IsEnabled(dialog, 1025));
        EXPECT_TRUE(IsCheckedItem(dialog, 1025));
        Click(dialog, 1023);
        EXPECT_TRUE(IsCheckedItem(dialog, 1023));
        EXPECT_FALSE(IsCheckedItem(dialog, 1022));
        EXPECT_TRUE(IsEnabled(dialog, 1024));
        EXPECT_TRUE(IsEnabled(dialog, 1025));
        Click(dialog, 1025);
        EXPECT_FALSE(IsCheckedItem(dialog, 1025));
        Click(dialog, 1022);
        EXPECT_FALSE(IsEnabled(dialog, 1024));
        EXPECT_FALSE(IsEnabled(dialog, 1025));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(options_.saves.size(), 1u);
    EXPECT_TRUE(options_.stored.playback.atRecordedSpeed);
    EXPECT_TRUE(options_.stored.playback.addToRecordedTime);
}

TEST_F(OptionsWindowTest, CheckBoxesShowAndSaveTheirSettings) {
    options_.stored.ignoreMouse = true;
    options_.stored.ui.closeAfterPlayback = false;
    options_.stored.ui.lastFile = "C:\\macros\\kept.mac";
    RunOptions([&](HWND dialog) {
        EXPECT_TRUE(IsCheckedItem(dialog, 1030));
        EXPECT_FALSE(IsCheckedItem(dialog, 1040));
        EXPECT_FALSE(IsCheckedItem(dialog, 1041));
        Click(dialog, 1030);
        Click(dialog, 1040);
        Click(dialog, 1041);
        Click(dialog, IDOK);
    });
    EXPECT_FALSE(options_.stored.ignoreMouse);
    EXPECT_TRUE(options_.stored.ui.closeAfterPlayback);
    EXPECT_EQ(options_.stored.ui.lastFile, "C:\\macros\\kept.mac");
    // The relative mouse in the recording's own settings, saved by that OK.
    ASSERT_EQ(options_.recordingSaves.size(), 1u);
    EXPECT_TRUE(options_.stored.recording.relativeMouse);
    // Shown as stored when the dialog opens again, and cleared.
    RunOptions([&](HWND dialog) {
        EXPECT_TRUE(IsCheckedItem(dialog, 1041));
        Click(dialog, 1041);
        Click(dialog, IDOK);
    });
    EXPECT_FALSE(options_.stored.recording.relativeMouse);
}

TEST_F(OptionsWindowTest, CancelAfterEditsSavesNothing) {
    const int result = RunOptions([&](HWND dialog) {
        Click(dialog, 1030);
        Click(dialog, 1029);
        Click(dialog, 1041);
        SetDlgItemTextA(dialog, 1028, "4");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(options_.saves.size(), 0u);
    EXPECT_EQ(options_.recordingSaves.size(), 0u);
}

// Every combination of the three modifiers, through the real hot-key control.
class OptionsHotkeyTest : public OptionsWindowTest,
                          public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(OptionsHotkeyTest, StoredModifiersRoundTripThroughTheControl) {
    const std::uint16_t modifiers = GetParam();
    BYTE expectedFlags = 0;
    if (modifiers & MOD_SHIFT)
        expectedFlags |= HOTKEYF_SHIFT;
    if (modifiers & MOD_CONTROL)
        expectedFlags |= HOTKEYF_CONTROL;
    if (modifiers & MOD_ALT)
        expectedFlags |= HOTKEYF_ALT;
    options_.stored.ui.recordHotkey = {modifiers, VK_F7};
    options_.stored.ui.playbackHotkey = {modifiers, VK_F8};
    RunOptions([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageA(dialog, 1038, HKM_GETHOTKEY, 0, 0),
                  MAKEWORD(VK_F7, expectedFlags));
        EXPECT_EQ(SendDlgItemMessageA(dialog, 1039, HKM_GETHOTKEY, 0, 0),
                  MAKEWORD(VK_F8, expectedFlags));
        Click(dialog, IDOK);
    });
    // Saved by this OK, not merely left as stored.
    ASSERT_EQ(options_.saves.size(), 1u);
    EXPECT_EQ(options_.stored.ui.recordHotkey.modifiers, modifiers);
    EXPECT_EQ(options_.stored.ui.recordHotkey.virtualKey, VK_F7);
    EXPECT_EQ(options_.stored.ui.playbackHotkey.modifiers, modifiers);
    EXPECT_EQ(options_.stored.ui.playbackHotkey.virtualKey, VK_F8);
}

INSTANTIATE_TEST_SUITE_P(AllModifiers, OptionsHotkeyTest,
                         ::testing::Values(0, MOD_ALT, MOD_CONTROL, MOD_SHIFT,
                                           MOD_ALT | MOD_CONTROL, MOD_ALT | MOD_SHIFT,
                                           MOD_CONTROL | MOD_SHIFT,
                                           MOD_ALT | MOD_CONTROL | MOD_SHIFT));

TEST_F(OptionsWindowTest, TheDefaultHotkeysShowAsControlShiftF4AndF5) {
    RunOptions([&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageA(dialog, 1038, HKM_GETHOTKEY, 0, 0),
                  MAKEWORD(VK_F4, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        EXPECT_EQ(SendDlgItemMessageA(dialog, 1039, HKM_GETHOTKEY, 0, 0),
                  MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        Screenshot("options-dialog");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(options_.stored.ui.recordHotkey.modifiers, MOD_CONTROL | MOD_SHIFT);
    EXPECT_EQ(options_.stored.ui.recordHotkey.virtualKey, VK_F4);
    EXPECT_EQ(options_.stored.ui.playbackHotkey.virtualKey, VK_F5);
}

TEST_F(OptionsWindowTest, KeysTypedIntoTheControlAreStoredInRegisterHotKeysEncoding) {
    RunOptions([&](HWND dialog) {
        // What the control holds after the user typed Alt+F9 and Shift+F9; the
        // extended-key flag is the control's own and is not a modifier.
        SendDlgItemMessageA(dialog, 1038, HKM_SETHOTKEY, MAKEWORD(VK_F9, HOTKEYF_ALT), 0);
        SendDlgItemMessageA(dialog, 1039, HKM_SETHOTKEY,
                            MAKEWORD(VK_F9, HOTKEYF_SHIFT | HOTKEYF_EXT), 0);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(options_.stored.ui.recordHotkey.modifiers, MOD_ALT);
    EXPECT_EQ(options_.stored.ui.recordHotkey.virtualKey, VK_F9);
    EXPECT_EQ(options_.stored.ui.playbackHotkey.modifiers, MOD_SHIFT);
    EXPECT_EQ(options_.stored.ui.playbackHotkey.virtualKey, VK_F9);
}

TEST_F(OptionsWindowTest, AnEmptyHotkeyControlSavesZeros) {
    RunOptions([&](HWND dialog) {
        SendDlgItemMessageA(dialog, 1038, HKM_SETHOTKEY, 0, 0);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(options_.stored.ui.recordHotkey.modifiers, 0);
    EXPECT_EQ(options_.stored.ui.recordHotkey.virtualKey, 0);
}

TEST_F(OptionsWindowTest, TheTemplateHasItsControlsTextsAndHotkeyClass) {
    RunOptions([&](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), "Olvane Options");
        char className[64] = {};
        GetClassNameA(GetDlgItem(dialog, 1038), className, sizeof className);
        EXPECT_STREQ(className, "msctls_hotkey32");
        GetClassNameA(GetDlgItem(dialog, 1039), className, sizeof className);
        EXPECT_STREQ(className, "msctls_hotkey32");
        EXPECT_EQ(ItemTextOf(dialog, 1022), "Playback events at recorded speed");
        EXPECT_EQ(ItemTextOf(dialog, 1023), "Playback events at my own speed");
        EXPECT_EQ(ItemTextOf(dialog, 1040), "Shutdown after playback completes");
        EXPECT_EQ(ItemTextOf(dialog, 1041), "Record mouse movement as relative motion (games)");
        // The radio buttons have no tab stop of their own; the control gives one
        // to whichever of them is checked, so look at the unchecked one.
        ASSERT_FALSE(IsCheckedItem(dialog, 1023));
        EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1023), GWL_STYLE) & WS_TABSTOP, 0);
        EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1022), GWL_STYLE) & WS_GROUP, WS_GROUP);
        // Template size in dialog units: grown for the relative mouse, the
        // first controls where they were.
        RECT units{0, 0, 220, 232};
        MapDialogRect(dialog, &units);
        RECT client{};
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, units.right);
        EXPECT_EQ(client.bottom, units.bottom);
        ExpectControlsAt(dialog, {{1, 30, 193, 50, 14},
                                  {2, 84, 192, 50, 14},
                                  {1022, 11, 85, 128, 10},
                                  {1023, 11, 98, 124, 10},
                                  {1024, 96, 112, 40, 14},
                                  {1025, 49, 129, 81, 10},
                                  {1028, 81, 50, 40, 14},
                                  {1029, 11, 53, 70, 10},
                                  {1030, 11, 18, 83, 10},
                                  {1038, 52, 157, 80, 14},
                                  {1039, 52, 171, 80, 14},
                                  {1040, 11, 68, 129, 10},
                                  {1041, 11, 214, 200, 10}});
        // The Tab key's order is the template's.
        HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        EXPECT_EQ(GetDlgCtrlID(first), IDOK);
    });
}

}  // namespace
}  // namespace olvane::win32::test
