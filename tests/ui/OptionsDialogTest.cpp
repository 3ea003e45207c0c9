#include "OptionsDialog.h"

#include <gtest/gtest.h>

#include "Resources.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

constexpr std::uint16_t kVkF9 = 0x78;

std::uint16_t HotkeyValue(std::uint8_t flags, std::uint16_t vk) {
    return static_cast<std::uint16_t>(flags << 8 | vk);
}

class OptionsDialogTest : public ::testing::Test {
protected:
    OptionsDialogTest() {
        auto made = std::make_unique<FakeOptionsView>(bed_.log);
        view_ = made.get();
        stored_.ui.lastFile = "kept.mac";
        stored_.playback = {false, true, 25, 2};
        bed_.options.stored = stored_;
        dialog_ = std::make_unique<OptionsDialog>(std::move(made), bed_.options);
    }

    // Opens the dialog on what is stored.
    void Open() { dialog_->OnInitDialog(); }

    // OK; true when it saved and ended the dialog.
    bool PressOk() {
        const std::size_t before = bed_.options.saves.size();
        dialog_->OnOK();
        const bool saved = bed_.options.saves.size() == before + 1;
        EXPECT_EQ(saved, view_->ended);
        return saved;
    }

    const StoredSettings& Saved() const { return bed_.options.saves.back(); }

    UiTestBed bed_;
    StoredSettings stored_;
    FakeOptionsView* view_ = nullptr;
    std::unique_ptr<OptionsDialog> dialog_;
};

TEST_F(OptionsDialogTest, OpensShowingTheStoredSettings) {
    bed_.options.stored.ignoreMouse = true;
    bed_.options.stored.ui.closeAfterPlayback = true;
    bed_.options.stored.playback = {false, true, 4294967246u, 3};
    Open();
    EXPECT_TRUE(view_->checked[kIdRepeatPlayback]);
    EXPECT_TRUE(view_->enabled[kIdRepeatCount]);
    EXPECT_EQ(view_->texts[kIdRepeatCount], "3");
    EXPECT_TRUE(view_->checked[kIdOwnSpeed]);
    EXPECT_FALSE(view_->checked[kIdRecordedSpeed]);
    // Own speed leaves the interval and its box as they are: enabled.
    EXPECT_EQ(view_->enabled.count(kIdInterval), 0u);
    EXPECT_EQ(view_->enabled.count(kIdAddToRecordedTime), 0u);
    EXPECT_EQ(view_->texts[kIdInterval], "-50");
    EXPECT_TRUE(view_->checked[kIdAddToRecordedTime]);
    EXPECT_TRUE(view_->checked[kIdIgnoreMouse]);
    EXPECT_TRUE(view_->checked[kIdCloseAfterPlayback]);
    // The defaults, Control+Shift+F4 and F5, in the control's flags.
    EXPECT_EQ(view_->hotkeys[kIdRecordHotkey], HotkeyValue(kHotkeyfControl | kHotkeyfShift, 115));
    EXPECT_EQ(view_->hotkeys[kIdPlaybackHotkey], HotkeyValue(kHotkeyfControl | kHotkeyfShift, 116));
}

TEST_F(OptionsDialogTest, NoRepeatAndRecordedSpeedOpenWithTheirBoxesDisabled) {
    bed_.options.stored.playback = {true, false, 0, 0};
    Open();
    EXPECT_FALSE(view_->checked[kIdRepeatPlayback]);
    EXPECT_FALSE(view_->enabled[kIdRepeatCount]);
    EXPECT_EQ(view_->texts[kIdRepeatCount], "0");
    EXPECT_TRUE(view_->checked[kIdRecordedSpeed]);
    EXPECT_FALSE(view_->enabled[kIdInterval]);
    EXPECT_FALSE(view_->enabled[kIdAddToRecordedTime]);
    EXPECT_EQ(view_->texts[kIdInterval], "0");
    EXPECT_FALSE(view_->checked[kIdAddToRecordedTime]);
}

TEST_F(OptionsDialogTest, RepetitionsMustBeAPositiveNumber) {
    const std::pair<const char*, bool> cases[] = {{"0", false},   {"-2", false}, {"", false},
                                                  {"abc", false}, {"1", true},   {"12", true}};
    for (const auto& [text, accepted] : cases) {
        SCOPED_TRACE(text);
        bed_.options.saves.clear();
        view_->errors.clear();
        view_->ended = false;
        Open();
        view_->texts[kIdRepeatCount] = text;
        EXPECT_EQ(PressOk(), accepted);
        if (accepted) {
            EXPECT_TRUE(view_->errors.empty());
            EXPECT_EQ(Saved().playback.repeatCount, std::stoul(text));
            EXPECT_EQ(view_->endResult, kIdOk);
        } else {
            ASSERT_EQ(view_->errors.size(), 1u);
            EXPECT_EQ(view_->errors[0].text,
                      "Invalid value for No. of Repetitions. Please give a positive integer "
                      "value greater than zero.\r\nUncheck Repeat Playback checkbox if you "
                      "don't want to repeat playback.");
            EXPECT_EQ(view_->errors[0].caption, "Olvane Input Error");
        }
    }
}

TEST_F(OptionsDialogTest, ClearedRepeatSavesZeroWhateverTheBoxHolds) {
    Open();
    view_->ClickRepeat(*dialog_);
    EXPECT_FALSE(view_->enabled[kIdRepeatCount]);
    view_->texts[kIdRepeatCount] = "abc";
    ASSERT_TRUE(PressOk());
    EXPECT_TRUE(view_->errors.empty());
    EXPECT_EQ(Saved().playback.repeatCount, 0u);
}

TEST_F(OptionsDialogTest, RecordedSpeedIgnoresTheIntervalBox) {
    Open();
    view_->ClickRecordedSpeed(*dialog_);
    view_->texts[kIdInterval] = "abc";
    ASSERT_TRUE(PressOk());
    EXPECT_TRUE(view_->errors.empty());
    EXPECT_TRUE(Saved().playback.atRecordedSpeed);
    EXPECT_EQ(Saved().playback.intervalMs, 0u);
}

TEST_F(OptionsDialogTest, OwnSpeedIntervalTable) {
    const std::pair<const char*, std::uint32_t> accepted[] = {
        {"0", 0u}, {"-50", 4294967246u}, {"250", 250u}};
    for (const auto& [text, expected] : accepted) {
        SCOPED_TRACE(text);
        view_->ended = false;
        Open();
        view_->texts[kIdInterval] = text;
        ASSERT_TRUE(PressOk());
        EXPECT_FALSE(Saved().playback.atRecordedSpeed);
        EXPECT_EQ(Saved().playback.intervalMs, expected);
    }
    for (const char* text : {"", "abc", "5 ms"}) {
        SCOPED_TRACE(text);
        view_->ended = false;
        view_->errors.clear();
        bed_.options.saves.clear();
        Open();
        view_->texts[kIdInterval] = text;
        EXPECT_FALSE(PressOk());
        ASSERT_EQ(view_->errors.size(), 1u);
        EXPECT_EQ(view_->errors[0].text,
                  "Invalid value for Time Interval. Please specify a numeric value");
        EXPECT_EQ(view_->errors[0].caption, "Olvane Input Error");
    }
}

TEST_F(OptionsDialogTest, NegativeIntervalShowsAgainAsTyped) {
    Open();
    view_->texts[kIdInterval] = "-50";
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(bed_.options.stored.playback.intervalMs, 4294967246u);

    FakeOptionsView* again = new FakeOptionsView(bed_.log);
    OptionsDialog reopened(std::unique_ptr<OptionsView>(again), bed_.options);
    reopened.OnInitDialog();
    EXPECT_EQ(again->texts[kIdInterval], "-50");
}

TEST_F(OptionsDialogTest, BothWrongShowsOnlyTheRepetitionsMessage) {
    Open();
    view_->texts[kIdRepeatCount] = "0";
    view_->texts[kIdInterval] = "abc";
    EXPECT_FALSE(PressOk());
    ASSERT_EQ(view_->errors.size(), 1u);
    EXPECT_NE(view_->errors[0].text.find("Repetitions"), std::string::npos);
}

TEST_F(OptionsDialogTest, RecordedSpeedKeepsTheLoadedAddToRecordedTime) {
    Open();  // own speed, addToRecordedTime loaded true
    view_->checked[kIdAddToRecordedTime] = false;
    view_->ClickRecordedSpeed(*dialog_);
    ASSERT_TRUE(PressOk());
    EXPECT_TRUE(Saved().playback.addToRecordedTime);

    // With own speed the box counts.
    bed_.options.stored = stored_;
    view_->checked.clear();
    view_->ended = false;
    Open();
    view_->checked[kIdAddToRecordedTime] = false;
    ASSERT_TRUE(PressOk());
    EXPECT_FALSE(Saved().playback.addToRecordedTime);
}

TEST_F(OptionsDialogTest, ClicksEnableTheirBoxesAndChangeNothingElse) {
    Open();
    const auto checksBefore = view_->checked;
    const auto textsBefore = view_->texts;
    dialog_->OnRecordedSpeed();
    EXPECT_FALSE(view_->enabled[kIdInterval]);
    EXPECT_FALSE(view_->enabled[kIdAddToRecordedTime]);
    dialog_->OnOwnSpeed();
    EXPECT_TRUE(view_->enabled[kIdInterval]);
    EXPECT_TRUE(view_->enabled[kIdAddToRecordedTime]);
    EXPECT_EQ(view_->checked, checksBefore);
    EXPECT_EQ(view_->texts, textsBefore);

    view_->ClickRepeat(*dialog_);
    EXPECT_FALSE(view_->enabled[kIdRepeatCount]);
    view_->ClickRepeat(*dialog_);
    EXPECT_TRUE(view_->enabled[kIdRepeatCount]);
}

TEST_F(OptionsDialogTest, HotkeysRoundTripInRegisterHotKeysEncoding) {
    struct Case {
        std::uint16_t control;
        std::uint16_t modifiers;
        std::uint16_t virtualKey;
    };
    const Case cases[] = {
        {HotkeyValue(kHotkeyfAlt, kVkF9), kModAlt, kVkF9},
        {HotkeyValue(kHotkeyfShift, kVkF9), kModShift, kVkF9},
        {HotkeyValue(kHotkeyfControl, kVkF9), kModControl, kVkF9},
        {0, 0, 0},
        // The extended-key flag is no modifier.
        {HotkeyValue(kHotkeyfExt | kHotkeyfAlt, 0x2E), kModAlt, 0x2E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        view_->ended = false;
        Open();
        view_->hotkeys[kIdRecordHotkey] = c.control;
        ASSERT_TRUE(PressOk());
        EXPECT_EQ(Saved().ui.recordHotkey.modifiers, c.modifiers);
        EXPECT_EQ(Saved().ui.recordHotkey.virtualKey, c.virtualKey);
        EXPECT_EQ(Saved().ui.playbackHotkey.modifiers, 6);
    }
}

// A hot key swallows its key everywhere: a key that types is refused unless
// Control or Alt comes with it; Shift alone still types.
TEST_F(OptionsDialogTest, TypingKeysAloneAreRefusedAsHotKeys) {
    struct Case {
        int control;
        std::uint16_t value;
        const char* refusal;  // null when accepted
    };
    const Case cases[] = {
        {kIdRecordHotkey, HotkeyValue(0, 'A'),
         "The record hot key A would take that key from all typing. Please choose it with "
         "Control or Alt, or choose a key such as F1 to F24 or Pause."},
        {kIdPlaybackHotkey, HotkeyValue(kHotkeyfShift, 'A'),
         "The playback hot key Shift+A would take that key from all typing. Please choose it "
         "with Control or Alt, or choose a key such as F1 to F24 or Pause."},
        {kIdRecordHotkey, HotkeyValue(0, '7'), ""},
        {kIdRecordHotkey, HotkeyValue(0, 0x20), ""},
        {kIdRecordHotkey, HotkeyValue(0, 0x0D), ""},
        {kIdRecordHotkey, HotkeyValue(0, 0x09), ""},
        {kIdRecordHotkey, HotkeyValue(kHotkeyfShift, 0x08), ""},
        {kIdRecordHotkey, HotkeyValue(0, 0xBC), ""},
        {kIdRecordHotkey, HotkeyValue(kHotkeyfControl, 'A'), nullptr},
        {kIdRecordHotkey, HotkeyValue(kHotkeyfAlt, 0x20), nullptr},
        {kIdRecordHotkey, HotkeyValue(kHotkeyfControl | kHotkeyfShift, 0x0D), nullptr},
        {kIdRecordHotkey, HotkeyValue(0, 0x78), nullptr},
        {kIdPlaybackHotkey, HotkeyValue(0, 0x13), nullptr},
        {kIdPlaybackHotkey, HotkeyValue(kHotkeyfShift, 0x7B), nullptr},
        {kIdRecordHotkey, 0, nullptr},  // no hot key at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " " + std::to_string(c.value));
        bed_.options.saves.clear();
        view_->errors.clear();
        view_->ended = false;
        Open();
        view_->hotkeys[c.control] = c.value;
        const bool refused = c.refusal != nullptr;
        EXPECT_EQ(PressOk(), !refused);
        if (!refused) {
            EXPECT_TRUE(view_->errors.empty());
            continue;
        }
        ASSERT_EQ(view_->errors.size(), 1u);
        EXPECT_EQ(view_->errors[0].caption, "Olvane Input Error");
        if (*c.refusal != '\0') {
            EXPECT_EQ(view_->errors[0].text, c.refusal);
        }
    }
}

// One combination cannot be both hot keys: the system gives it to the first,
// and the second would stay dead. Refused on OK, as other invalid input is.
TEST_F(OptionsDialogTest, TheSameHotKeyForBothIsRefused) {
    struct Case {
        const char* name;
        std::uint16_t record;
        std::uint16_t playback;
        bool refused;
    };
    const std::uint16_t controlShiftF9 = HotkeyValue(kHotkeyfControl | kHotkeyfShift, kVkF9);
    const Case cases[] = {
        {"the same combination", controlShiftF9, controlShiftF9, true},
        {"the same but for the extended-key flag", HotkeyValue(kHotkeyfExt | kHotkeyfAlt, 0x2E),
         HotkeyValue(kHotkeyfAlt, 0x2E), true},
        {"both empty", 0, 0, false},
        {"modifiers without a key in both", HotkeyValue(kHotkeyfControl, 0),
         HotkeyValue(kHotkeyfControl, 0), false},
        {"the same key with other modifiers", controlShiftF9, HotkeyValue(kHotkeyfAlt, kVkF9),
         false},
        {"the same modifiers with another key", controlShiftF9,
         HotkeyValue(kHotkeyfControl | kHotkeyfShift, kVkF9 + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed_.options.saves.clear();
        view_->errors.clear();
        view_->ended = false;
        Open();
        view_->hotkeys[kIdRecordHotkey] = c.record;
        view_->hotkeys[kIdPlaybackHotkey] = c.playback;
        EXPECT_EQ(PressOk(), !c.refused);
        if (!c.refused) {
            EXPECT_TRUE(view_->errors.empty());
            continue;
        }
        ASSERT_EQ(view_->errors.size(), 1u);
        EXPECT_EQ(view_->errors[0].caption, "Olvane Input Error");
        if (c.record == controlShiftF9) {
            EXPECT_EQ(view_->errors[0].text,
                      "The record and playback hot keys are both Control+Shift+F9. Please "
                      "choose another combination for one of them.");
        }
    }
}

TEST_F(OptionsDialogTest, UntouchedDefaultsSaveModifiersSixAgain) {
    Open();
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(Saved().ui.recordHotkey.modifiers, 6);
    EXPECT_EQ(Saved().ui.recordHotkey.virtualKey, 115);
    EXPECT_EQ(Saved().ui.playbackHotkey.modifiers, 6);
    EXPECT_EQ(Saved().ui.playbackHotkey.virtualKey, 116);
}

TEST_F(OptionsDialogTest, OkSavesEverySettingWithLastFileUnchanged) {
    Open();
    view_->checked[kIdIgnoreMouse] = true;
    view_->checked[kIdCloseAfterPlayback] = true;
    view_->texts[kIdRepeatCount] = "4";
    view_->texts[kIdInterval] = "30";
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(bed_.options.saves.size(), 1u);
    EXPECT_TRUE(Saved().ignoreMouse);
    EXPECT_TRUE(Saved().ui.closeAfterPlayback);
    EXPECT_EQ(Saved().playback.repeatCount, 4u);
    EXPECT_EQ(Saved().playback.intervalMs, 30u);
    EXPECT_EQ(Saved().ui.lastFile, "kept.mac");
    EXPECT_EQ(view_->endResult, kIdOk);
}

TEST_F(OptionsDialogTest, CancelAfterEditsWritesNothing) {
    bed_.views.optionsUser = [](OptionsDialog& options, FakeOptionsView& user) {
        user.texts[kIdRepeatCount] = "9";
        user.checked[kIdRelativeMouse] = true;
        user.ClickRecordedSpeed(options);
    };
    OptionsDialog modal(bed_.views.CreateOptionsView(), bed_.options);
    EXPECT_EQ(modal.DoModal(), kIdCancel);
    EXPECT_TRUE(bed_.options.saves.empty());
    EXPECT_TRUE(bed_.options.recordingSaves.empty());
}

// The relative mouse lives in the recording's own settings file: shown from
// it, saved into it by OK, and the Options file's record carries nothing new.
TEST_F(OptionsDialogTest, TheRelativeMouseIsTheRecordingSettingsOwn) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        bed_.options.stored.recording.relativeMouse = stored;
        bed_.options.saves.clear();
        bed_.options.recordingSaves.clear();
        Open();
        EXPECT_EQ(view_->checked[kIdRelativeMouse], stored);
        view_->checked[kIdRelativeMouse] = !stored;
        ASSERT_TRUE(PressOk());
        ASSERT_EQ(bed_.options.recordingSaves.size(), 1u);
        EXPECT_EQ(bed_.options.recordingSaves.back().relativeMouse, !stored);
        ASSERT_EQ(bed_.options.saves.size(), 1u);
        EXPECT_EQ(Saved().ignoreMouse, bed_.options.stored.ignoreMouse);
    }
}

// A refused OK (a bad count) saves neither file.
TEST_F(OptionsDialogTest, ARefusedOkSavesNoRecordingSetting) {
    Open();
    view_->checked[kIdRelativeMouse] = true;
    view_->checked[kIdRepeatPlayback] = true;
    view_->texts[kIdRepeatCount] = "0";
    EXPECT_FALSE(PressOk());
    EXPECT_TRUE(bed_.options.saves.empty());
    EXPECT_TRUE(bed_.options.recordingSaves.empty());
}

TEST(OptionsDialogModifiers, ConvertBetweenTheTwoEncodings) {
    const std::pair<std::uint8_t, std::uint8_t> pairs[] = {
        {0, 0},
        {kModAlt, kHotkeyfAlt},
        {kModControl, kHotkeyfControl},
        {kModShift, kHotkeyfShift},
        {kModControl | kModShift, kHotkeyfControl | kHotkeyfShift},
        {kModAlt | kModShift, kHotkeyfAlt | kHotkeyfShift},
        {kModAlt | kModControl | kModShift, kHotkeyfAlt | kHotkeyfControl | kHotkeyfShift},
    };
    for (const auto& [mod, flags] : pairs) {
        EXPECT_EQ(OptionsDialog::ModifiersToControl(mod), flags);
        EXPECT_EQ(OptionsDialog::ModifiersFromControl(flags), mod);
    }
    // No other bit is carried either way.
    EXPECT_EQ(OptionsDialog::ModifiersToControl(0xF8), 0);
    EXPECT_EQ(OptionsDialog::ModifiersFromControl(0xF8), 0);
}

}  // namespace
}  // namespace olvane::test
