// The hot keys: a session they start waits for the user's hands to leave the
// keyboard, and a hot key that cannot be had is named to the user.
#include <gtest/gtest.h>

#include "HotkeySpec.h"
#include "OlvaneDialog2.h"
#include "OptionsDialog.h"
#include "Resources.h"
#include "StatusWindow.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

constexpr int kRecordId = 1;
constexpr int kPlaybackId = 2;

struct HotkeyCase {
    int id;
    AppState state;
    const char* stateText;
};
const HotkeyCase kHotkeyCases[] = {
    {kRecordId, Recording, "Recording"},
    {kPlaybackId, PlayingBack, "Playing back"},
};

class OlvaneDialog2HotkeyTest : public ::testing::Test {
protected:
    OlvaneDialog2& Open() {
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        bed_.MainView().fileName = bed_.MakeFile("hot.mac");
        return dialog;
    }
    int Starts() const { return bed_.library.recordCalls + bed_.library.playbackCalls; }
    std::string OverlayState() {
        return bed_.views.overlays.empty() ? std::string()
                                           : bed_.views.LastOverlay().labels[kIdOverlayState];
    }

    UiTestBed bed_;
};

TEST_F(OlvaneDialog2HotkeyTest, SessionBeginsOnlyOnceTheHotKeysKeysAreReleased) {
    for (const HotkeyCase& c : kHotkeyCases) {
        SCOPED_TRACE(c.stateText);
        UiTestBed fresh;
        OlvaneDialog2& dialog = fresh.OpenMainDialog();
        fresh.MainView().fileName = fresh.MakeFile("hot.mac");
        fresh.heldInput.down = true;  // the hot key's keys, still held
        dialog.OnHotKey(c.id);

        EXPECT_EQ(fresh.library.recordCalls + fresh.library.playbackCalls, 0);
        EXPECT_EQ(dialog.state, Idle);
        ASSERT_EQ(fresh.MainView().timers.count(kKeyReleaseTimerId), 1u);
        EXPECT_EQ(fresh.MainView().timers[kKeyReleaseTimerId], OlvaneDialog2::kKeyReleasePollMs);
        // The overlay says why nothing happens yet.
        ASSERT_NE(dialog.GetStatusWindow(), nullptr);
        EXPECT_TRUE(fresh.views.LastOverlay().shown);
        EXPECT_EQ(fresh.views.LastOverlay().labels[kIdOverlayState], StatusWindow::kWaitingText);

        fresh.ticks.now += 300;
        fresh.MainView().TickTimers(dialog);
        fresh.MainView().TickTimers(dialog);
        EXPECT_EQ(fresh.library.recordCalls + fresh.library.playbackCalls, 0);

        fresh.heldInput.down = false;
        fresh.MainView().TickTimers(dialog);
        EXPECT_EQ(fresh.library.recordCalls, c.id == kRecordId ? 1 : 0);
        EXPECT_EQ(fresh.library.playbackCalls, c.id == kPlaybackId ? 1 : 0);
        EXPECT_EQ(dialog.state, c.state);
        EXPECT_TRUE(fresh.MainView().timers.empty());
        EXPECT_FALSE(dialog.waitingForKeys);
        // One overlay, the session's, and the user's window has the keyboard back.
        ASSERT_NE(dialog.GetStatusWindow(), nullptr);
        EXPECT_EQ(fresh.views.LastOverlay().labels[kIdOverlayState], c.stateText);
        EXPECT_TRUE(fresh.views.overlays.front()->destroyed);
        EXPECT_TRUE(fresh.log.Contains("SetForeground 42"));
        EXPECT_EQ(dialog.sessionStartTick, fresh.ticks.now);
    }
}

TEST_F(OlvaneDialog2HotkeyTest, AKeyHeldOnAndOnDelaysTheSessionOnlySoLong) {
    OlvaneDialog2& dialog = Open();
    bed_.heldInput.down = true;
    dialog.OnHotKey(kRecordId);
    bed_.ticks.now += OlvaneDialog2::kKeyReleaseWaitLimitMs - 1;
    bed_.MainView().TickTimers(dialog);
    EXPECT_EQ(Starts(), 0);
    bed_.ticks.now += 1;
    bed_.MainView().TickTimers(dialog);
    EXPECT_EQ(bed_.library.recordCalls, 1);
    EXPECT_EQ(dialog.state, Recording);
    EXPECT_TRUE(bed_.MainView().timers.empty());
}

TEST_F(OlvaneDialog2HotkeyTest, NothingToWaitForStartsAtOnce) {
    const struct {
        const char* name;
        bool held;
        bool noHeldInput;
        bool timersFail;
    } cases[] = {
        {"keys already up", false, false, false},
        {"no way to ask", true, true, false},
        {"no timer to wait with", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestBed fresh;
        if (c.noHeldInput) {
            fresh.services.heldInput = nullptr;
        }
        OlvaneDialog2& dialog = fresh.OpenMainDialog();
        fresh.MainView().fileName = fresh.MakeFile("hot.mac");
        fresh.heldInput.down = c.held;
        fresh.MainView().timersFail = c.timersFail;
        dialog.OnHotKey(kPlaybackId);
        EXPECT_EQ(fresh.library.playbackCalls, 1);
        EXPECT_EQ(dialog.state, PlayingBack);
        EXPECT_EQ(fresh.views.LastOverlay().labels[kIdOverlayState], "Playing back");
        EXPECT_TRUE(fresh.MainView().timers.empty());
        EXPECT_FALSE(dialog.waitingForKeys);
    }
}

TEST_F(OlvaneDialog2HotkeyTest, ButtonsAndTheCommandLineStartAtOnceWhateverIsHeld) {
    {
        OlvaneDialog2& dialog = Open();
        bed_.heldInput.down = true;
        dialog.OnRecord();
        EXPECT_EQ(bed_.library.recordCalls, 1);
        EXPECT_EQ(dialog.state, Recording);
        EXPECT_TRUE(bed_.MainView().timers.empty());
    }
    UiTestBed fresh;
    fresh.heldInput.down = true;
    OlvaneDialog2& dialog = fresh.OpenMainDialog(fresh.MakeFile("cli.mac") + " /playback");
    EXPECT_EQ(fresh.library.playbackCalls, 1);
    EXPECT_EQ(dialog.state, PlayingBack);
}

TEST_F(OlvaneDialog2HotkeyTest, HotKeysFiredWhileWaitingStartNothingMore) {
    OlvaneDialog2& dialog = Open();
    bed_.heldInput.down = true;
    dialog.OnHotKey(kRecordId);
    // The key's own repeats, and the other hot key, while the first waits.
    dialog.OnHotKey(kRecordId);
    dialog.OnHotKey(kPlaybackId);
    bed_.heldInput.down = false;
    bed_.MainView().TickTimers(dialog);
    bed_.MainView().TickTimers(dialog);
    EXPECT_EQ(bed_.library.recordCalls, 1);
    EXPECT_EQ(bed_.library.playbackCalls, 0);
    EXPECT_EQ(bed_.views.overlays.size(), 2u);  // the wait's and the recording's
}

TEST_F(OlvaneDialog2HotkeyTest, AButtonPressedWhileWaitingTakesOver) {
    OlvaneDialog2& dialog = Open();
    bed_.heldInput.down = true;
    dialog.OnHotKey(kRecordId);
    dialog.OnPlayback();
    EXPECT_EQ(bed_.library.playbackCalls, 1);
    EXPECT_FALSE(dialog.waitingForKeys);
    EXPECT_EQ(OverlayState(), "Playing back");
    bed_.heldInput.down = false;
    bed_.MainView().TickTimers(dialog);
    EXPECT_EQ(bed_.library.recordCalls, 0);
    EXPECT_EQ(dialog.state, PlayingBack);
}

TEST_F(OlvaneDialog2HotkeyTest, AStartThatFailsAfterTheWaitLeavesNoOverlay) {
    OlvaneDialog2& dialog = Open();
    bed_.MainView().fileName.clear();
    bed_.heldInput.down = true;
    dialog.OnHotKey(kRecordId);
    bed_.heldInput.down = false;
    bed_.MainView().TickTimers(dialog);
    ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().boxes[0].text, OlvaneDialog2::kRecordMessage);
    EXPECT_EQ(dialog.GetStatusWindow(), nullptr);
    EXPECT_EQ(dialog.state, Idle);
    EXPECT_FALSE(dialog.waitingForKeys);
    EXPECT_TRUE(bed_.MainView().timers.empty());
    // And the next hot key works as the first did.
    bed_.MainView().fileName = bed_.MakeFile("hot.mac");
    dialog.OnHotKey(kRecordId);
    EXPECT_EQ(bed_.library.recordCalls, 1);
}

TEST_F(OlvaneDialog2HotkeyTest, ClosingWhileWaitingStartsNothing) {
    OlvaneDialog2& dialog = Open();
    bed_.heldInput.down = true;
    dialog.OnHotKey(kPlaybackId);
    dialog.OnClose();
    bed_.heldInput.down = false;
    dialog.OnTimer(kKeyReleaseTimerId);  // a tick already on its way
    EXPECT_EQ(Starts(), 0);
    EXPECT_TRUE(bed_.MainView().timers.empty());
}

// Control+Shift+F4 and F5, the defaults.
constexpr std::pair<std::uint16_t, std::uint16_t> kRecordDefault{kModControl | kModShift, 0x73};
constexpr std::pair<std::uint16_t, std::uint16_t> kPlaybackDefault{kModControl | kModShift, 0x74};

TEST_F(OlvaneDialog2HotkeyTest, AHotKeyThatCannotBeHadIsNamedInTheStatusBar) {
    const struct {
        bool recordTaken;
        bool playbackTaken;
        const char* status;
    } cases[] = {
        {false, false, "Ready to record"},
        {true, false, "Record hot key in use by another program: Control+Shift+F4"},
        {false, true, "Playback hot key in use by another program: Control+Shift+F5"},
        {true, true,
         "Both hot keys in use by other programs: Control+Shift+F4 (record), "
         "Control+Shift+F5 (playback)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        UiTestBed fresh;
        fresh.options.stored.ui.recordHotkey = {kRecordDefault.first, kRecordDefault.second};
        fresh.options.stored.ui.playbackHotkey = {kPlaybackDefault.first, kPlaybackDefault.second};
        if (c.recordTaken) {
            fresh.hotkeys.taken.insert(kRecordDefault);
        }
        if (c.playbackTaken) {
            fresh.hotkeys.taken.insert(kPlaybackDefault);
        }
        fresh.OpenMainDialog();
        EXPECT_EQ(fresh.MainView().statusText, c.status);
        EXPECT_TRUE(fresh.MainView().boxes.empty());  // at start-up the status bar says it
    }
}

// Where the hot keys are watched on the input devices (a Wayland session),
// the status bar says so, or why they may not fire, with the fix.
TEST_F(OlvaneDialog2HotkeyTest, HowTheHotKeysAreWatchedAndWhatStandsInTheirWayIsTold) {
    const std::string note = "hot keys watched on the input devices";
    const std::string problem =
        "cannot read /dev/input/event3 (\"AT keyboard\"): Permission denied; add yourself to "
        "the input group, then log in again";
    const struct {
        const char* name;
        std::string note;
        std::string problem;
        bool recordTaken;
        bool noneChosen;
        std::string status;
    } cases[] = {
        {"nothing to tell", "", "", false, false, "Ready to record"},
        {"watched", note, "", false, false, "Ready to record; " + note},
        {"a keyboard that may not be read", note, problem, false, false,
         "Hot keys not watched: " + problem},
        {"a hot key refused comes first", note, problem, true, false,
         "Record hot key in use by another program: Control+Shift+F4"},
        {"no hot key to watch for", note, problem, false, true, "Ready to record; " + note},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestBed fresh;
        fresh.hotkeys.note = c.note;
        fresh.hotkeys.problem = c.problem;
        if (c.recordTaken) {
            fresh.hotkeys.taken.insert(kRecordDefault);
        }
        if (c.noneChosen) {
            fresh.options.stored.ui.recordHotkey = {0, 0};
            fresh.options.stored.ui.playbackHotkey = {0, 0};
        }
        fresh.OpenMainDialog();
        EXPECT_EQ(fresh.MainView().statusText, c.status);
        EXPECT_TRUE(fresh.MainView().boxes.empty());
    }
}

TEST_F(OlvaneDialog2HotkeyTest, TheNoteIsToldOnlyWhereTheHotKeysAreWatched) {
    // Started with a file and a switch, the program registers no hot key.
    bed_.hotkeys.note = "hot keys watched on the input devices";
    bed_.OpenMainDialog(bed_.MakeFile("cli.mac") + " /playback");
    EXPECT_EQ(bed_.hotkeys.calls, 0);
    EXPECT_EQ(bed_.MainView().statusText, "Ready to record");
}

TEST_F(OlvaneDialog2HotkeyTest, OptionsOkWhileNoKeyboardMayBeReadSaysSoInABox) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.hotkeys.note = "hot keys watched on the input devices";
    bed_.hotkeys.problem = "cannot read /dev/input/event0: Permission denied";
    bed_.views.optionsUser = [](OptionsDialog& options, FakeOptionsView&) { options.OnOK(); };
    dialog.OnOptions();
    const std::string text =
        "Hot keys not watched: cannot read /dev/input/event0: Permission denied";
    ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().boxes[0].text, text);
    EXPECT_EQ(bed_.MainView().statusText, text);
    // Readable since (udev has given the node its group): the note is back.
    bed_.hotkeys.problem.clear();
    dialog.OnOptions();
    EXPECT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().statusText, "Ready to record; hot keys watched on the input devices");
}

TEST_F(OlvaneDialog2HotkeyTest, NoHotKeyChosenIsNoProblem) {
    bed_.options.stored.ui.recordHotkey = {0, 0};
    bed_.options.stored.ui.playbackHotkey = {kModControl, 0};
    bed_.hotkeys.taken.insert({0, 0});
    bed_.hotkeys.taken.insert({kModControl, 0});
    bed_.OpenMainDialog();
    EXPECT_EQ(bed_.MainView().statusText, "Ready to record");
}

TEST_F(OlvaneDialog2HotkeyTest, OneCombinationForBothIsNamedAsSuch) {
    bed_.options.stored.ui.recordHotkey = {kModAlt, 0x78};
    bed_.options.stored.ui.playbackHotkey = {kModAlt, 0x78};
    bed_.OpenMainDialog();
    EXPECT_EQ(bed_.MainView().statusText, "Playback hot key is the record hot key too: Alt+F9");
}

TEST_F(OlvaneDialog2HotkeyTest, OptionsOkWithAHotKeyInUseSaysSoInABox) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.hotkeys.taken.insert({kModAlt, 0x78});
    const auto choose = [this](std::uint16_t recordValue) {
        bed_.views.optionsUser = [recordValue](OptionsDialog& options, FakeOptionsView& view) {
            view.hotkeys[kIdRecordHotkey] = recordValue;
            options.OnOK();
        };
    };
    choose(kHotkeyfAlt << 8 | 0x78);  // Alt+F9, which another program holds
    dialog.OnOptions();
    const std::string refusal = "Record hot key in use by another program: Alt+F9";
    ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().boxes[0].text, refusal);
    EXPECT_EQ(bed_.MainView().boxes[0].caption, OlvaneDialog2::kErrorCaption);
    EXPECT_EQ(bed_.MainView().statusText, refusal);
    EXPECT_EQ(bed_.hotkeys.registered.count(1), 0u);

    // A free one next time: the warning goes, and nothing is shown.
    choose(kHotkeyfAlt << 8 | 0x79);
    dialog.OnOptions();
    EXPECT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().statusText, "Ready to record");
    EXPECT_EQ(bed_.hotkeys.registered[1], (std::pair<std::uint16_t, std::uint16_t>{kModAlt, 0x79}));
}

TEST_F(OlvaneDialog2HotkeyTest, OptionsOkLeavesASessionsStatusTextAloneWhenAllIsWell) {
    OlvaneDialog2& dialog = Open();
    dialog.OnRecord();
    bed_.library.FinishRecording();
    bed_.MainView().DeliverQueued(dialog);
    bed_.views.optionsUser = [](OptionsDialog& options, FakeOptionsView&) { options.OnOK(); };
    dialog.OnOptions();
    EXPECT_EQ(bed_.MainView().statusText, "Finished recording");
    EXPECT_TRUE(bed_.MainView().boxes.empty());
}

}  // namespace
}  // namespace olvane::test
