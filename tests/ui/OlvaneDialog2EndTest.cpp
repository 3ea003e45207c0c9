// The end of sessions, the other buttons and the closing of the window.
#include <gtest/gtest.h>

#include "OlvaneDialog2.h"
#include "OptionsDialog.h"
#include "Resources.h"
#include "StatusWindow.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

const std::vector<std::string> kTeardown = {
    "Overlay destroyed", "Enable 1014 on", "Enable 1012 on", "Enable 1013 on",
    "Enable 1005 on",    "Enable 1017 on", "Focus"};

class OlvaneDialog2EndTest : public ::testing::Test {
protected:
    OlvaneDialog2& Recording() {
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        bed_.MainView().fileName = bed_.PathOf("take.mac");
        dialog.OnRecord();
        EXPECT_EQ(dialog.state, olvane::Recording);
        bed_.log.Clear();
        return dialog;
    }

    OlvaneDialog2& PlayingBack() {
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        bed_.MainView().fileName = bed_.MakeFile("play.mac");
        dialog.OnPlayback();
        EXPECT_EQ(dialog.state, olvane::PlayingBack);
        bed_.log.Clear();
        return dialog;
    }

    UiTestBed bed_;
};

TEST_F(OlvaneDialog2EndTest, FinishedCallbackOnlyPostsAndTheMessageTearsDown) {
    OlvaneDialog2& dialog = Recording();
    bed_.library.FinishRecording();
    EXPECT_EQ(bed_.log.entries, (std::vector<std::string>{"recording finished", "Post 1124"}));
    EXPECT_EQ(dialog.state, olvane::Recording);

    bed_.log.Clear();
    EXPECT_EQ(bed_.MainView().DeliverQueued(dialog), 1);
    std::vector<std::string> expected = kTeardown;
    expected.insert(expected.end(),
                    {"Status Finished recording", "Restore", "GetLastRecordingOutcome"});
    EXPECT_EQ(bed_.log.entries, expected);
    EXPECT_EQ(dialog.state, Idle);
    EXPECT_EQ(dialog.GetStatusWindow(), nullptr);
    EXPECT_TRUE(bed_.MainView().boxes.empty());
}

TEST_F(OlvaneDialog2EndTest, PlaybackFinishedRestoresWithItsText) {
    OlvaneDialog2& dialog = PlayingBack();
    bed_.library.FinishPlayback();
    EXPECT_EQ(bed_.MainView().queued.front(), UM_PLAYBACKFINISHED);
    bed_.log.Clear();
    bed_.MainView().DeliverQueued(dialog);
    std::vector<std::string> expected = kTeardown;
    expected.insert(expected.end(), {"Status Finished playback", "Load", "Restore"});
    EXPECT_EQ(bed_.log.entries, expected);
    EXPECT_EQ(dialog.state, Idle);
}

TEST_F(OlvaneDialog2EndTest, CloseAfterPlaybackPostsCloseWhichSavesTheName) {
    bed_.options.stored.ui.closeAfterPlayback = true;
    OlvaneDialog2& dialog = PlayingBack();
    const std::string name = bed_.MainView().fileName;
    bed_.library.FinishPlayback();
    bed_.log.Clear();
    bed_.MainView().DeliverQueued(dialog);
    EXPECT_LT(bed_.log.IndexOf("Status Finished playback"), bed_.log.IndexOf("Post 16"));
    EXPECT_LT(bed_.log.IndexOf("Post 16"), bed_.log.IndexOf("Restore"));
    EXPECT_TRUE(bed_.MainView().ended);  // the posted close was delivered in turn
    EXPECT_EQ(bed_.MainView().endResult, kIdCancel);
    ASSERT_EQ(bed_.options.saves.size(), 1u);
    EXPECT_EQ(bed_.options.saves[0].ui.lastFile, name);
}

// A script that runs "Olvane FILE /playback" waits for the program to end. When
// the start fails in a hook, the library has reported the end already: the
// error box is shown, then the finish closes the program, saving the name.
// A file that is no macro starts nothing and reports no end: the program stays.
TEST_F(OlvaneDialog2EndTest, FailedPlaybackStartClosesOnceItsEndIsReported) {
    const struct {
        const char* how;
        bool fromCommandLine;
        std::int32_t result;
        bool finishes;
    } cases[] = {
        {"command line, a hook that fails", true, 1167, true},
        {"button, a hook that fails", false, 1167, true},
        {"command line, no macro file", true, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        UiTestBed fresh;
        fresh.options.stored.ui.closeAfterPlayback = true;
        const std::string file = fresh.MakeFile("play.mac");
        fresh.library.playbackResult = c.result;
        fresh.library.finishFailedPlayback = c.finishes;
        OlvaneDialog2 dialog(fresh.services);
        FakeMainView& view = fresh.MainView();
        // The box's own loop delivers what is queued meanwhile, as a real one
        // does; the window must not end under the box.
        bool endedUnderTheBox = false;
        view.whileBoxShown = [&] {
            view.DeliverQueued(dialog);
            endedUnderTheBox = view.ended;
        };
        if (c.fromCommandLine) {
            dialog.commandLineText = file + " /playback";
        } else {
            view.user = [&file](OlvaneDialog2& opened, FakeMainView& shown) {
                shown.fileName = file;
                opened.OnPlayback();
            };
        }
        dialog.DoModal();

        ASSERT_EQ(view.boxes.size(), 1u);
        EXPECT_FALSE(endedUnderTheBox);
        EXPECT_EQ(view.ended, c.finishes);
        if (c.finishes) {
            EXPECT_EQ(view.endResult, kIdCancel);
            ASSERT_EQ(fresh.options.saves.size(), 1u);
            EXPECT_EQ(fresh.options.saves[0].ui.lastFile, file);
            EXPECT_LT(fresh.log.IndexOf("Box Olvane Error: "), fresh.log.IndexOf("Post 16"));
        } else {
            EXPECT_FALSE(fresh.log.Contains("Post 16"));
            EXPECT_TRUE(fresh.options.saves.empty());
        }
    }
}

TEST_F(OlvaneDialog2EndTest, FinishMessagesWithoutASessionRunAllTheirSteps) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    EXPECT_EQ(dialog.OnRecordingFinished(), 1);
    EXPECT_EQ(bed_.log.entries[0], "Enable 1014 on");
    EXPECT_EQ(bed_.MainView().statusText, "Finished recording");
    EXPECT_EQ(dialog.OnPlaybackFinished(), 1);
    EXPECT_EQ(bed_.MainView().statusText, "Finished playback");
    EXPECT_FALSE(bed_.log.Contains("Overlay destroyed"));
    // No recording ended: no outcome to report.
    EXPECT_FALSE(bed_.log.Contains("GetLastRecordingOutcome"));
}

TEST_F(OlvaneDialog2EndTest, ProgressIsStoredAndShownAtOnce) {
    OlvaneDialog2& dialog = PlayingBack();
    bed_.library.Progress(1, 3, 5, 40);
    EXPECT_EQ(dialog.progress.iteration, 1);
    EXPECT_EQ(dialog.progress.repeatCount, 3);
    EXPECT_EQ(dialog.progress.messageNumber, 5);
    EXPECT_EQ(dialog.progress.messageCount, 40);
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayProgress],
              "Message 5 of 40\nIteration 2 of 4");

    // A report without an overlay is only stored; the next playback's overlay
    // starts from its own macro, not from what was stored last.
    bed_.library.FinishPlayback();
    bed_.MainView().DeliverQueued(dialog);
    bed_.library.Progress(0, 0, 2, 2);
    EXPECT_EQ(dialog.progress.messageNumber, 2);
    bed_.library.eventCount = 12;
    dialog.OnPlayback();
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayProgress], "Message 0 of 12\n");
}

TEST_F(OlvaneDialog2EndTest, FailedRecordingIsReportedWithWhereItWasKept) {
    struct Case {
        std::int32_t outcome;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {0, nullptr},
        {1, "The macro file could not be written. The recording was kept in /tmp/kept.olvane"},
        {2, "The macro file could not be written, and the recording could not be kept."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        OlvaneDialog2& dialog = Recording();
        bed_.library.outcome = c.outcome;
        bed_.library.recoveryPath = "/tmp/kept.olvane";
        bed_.library.FinishRecording();
        bed_.MainView().DeliverQueued(dialog);
        EXPECT_EQ(bed_.MainView().statusText, "Finished recording");
        if (c.message == nullptr) {
            EXPECT_TRUE(bed_.MainView().boxes.empty());
            continue;
        }
        ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
        EXPECT_EQ(bed_.MainView().boxes[0].text, c.message);
        EXPECT_EQ(bed_.MainView().boxes[0].caption, "Olvane Error");
        // Shown over the restored window, and only once.
        EXPECT_LT(bed_.log.IndexOf("Restore"),
                  bed_.log.IndexOf(std::string("Box Olvane Error: ") + c.message));
        dialog.OnRecordingFinished();
        EXPECT_EQ(bed_.MainView().boxes.size(), 1u);
    }
}

TEST_F(OlvaneDialog2EndTest, CloseSavesTheNameAndKeepsTheRest) {
    bed_.options.stored.playback.repeatCount = 7;
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.MainView().fileName = "typed but never played.mac";
    dialog.OnClose();
    EXPECT_EQ(bed_.log.entries,
              (std::vector<std::string>{"Load", "GetFileName", "Save", "EndDialog 2"}));
    EXPECT_EQ(bed_.options.stored.ui.lastFile, "typed but never played.mac");
    EXPECT_EQ(bed_.options.stored.playback.repeatCount, 7u);
    EXPECT_EQ(bed_.library.endSessionsCalls, 0);
}

TEST_F(OlvaneDialog2EndTest, EnterAndEscapeEndWithoutSaving) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    dialog.OnOK();
    EXPECT_EQ(bed_.MainView().endResult, kIdOk);
    OlvaneDialog2& again = bed_.OpenMainDialog();
    again.OnCancel();
    EXPECT_EQ(bed_.MainView().endResult, kIdCancel);
    EXPECT_TRUE(bed_.options.saves.empty());
    EXPECT_EQ(bed_.library.endSessionsCalls, 0);
}

TEST_F(OlvaneDialog2EndTest, ClosingDuringARecordingWritesItFirst) {
    OlvaneDialog2& dialog = Recording();
    dialog.OnClose();
    const int ended = bed_.log.IndexOf("EndSessions");
    ASSERT_GE(ended, 0);
    EXPECT_EQ(bed_.log.entries[ended + 1], "recording finished");
    EXPECT_LT(ended, bed_.log.IndexOf("Save"));
    EXPECT_LT(ended, bed_.log.IndexOf("EndDialog 2"));
    EXPECT_EQ(bed_.options.stored.ui.lastFile, bed_.PathOf("take.mac"));
    EXPECT_FALSE(bed_.library.recording);
}

TEST_F(OlvaneDialog2EndTest, ClosingDuringAFailedRecordingSaysWhereItWasKept) {
    OlvaneDialog2& dialog = Recording();
    bed_.library.outcome = 1;
    bed_.library.recoveryPath = "/tmp/r.olvane";
    // A message box's loop delivers what is queued; the report still comes once.
    bed_.MainView().whileBoxShown = [this, &dialog] { bed_.MainView().DeliverQueued(dialog); };
    dialog.OnClose();
    ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().boxes[0].text,
              "The macro file could not be written. The recording was kept in /tmp/r.olvane");
    EXPECT_LT(bed_.log.IndexOf("Box Olvane Error: " + bed_.MainView().boxes[0].text),
              bed_.log.IndexOf("EndDialog 2"));
}

TEST_F(OlvaneDialog2EndTest, EscapeDuringARecordingWritesItWithoutSavingTheName) {
    OlvaneDialog2& dialog = Recording();
    dialog.OnCancel();
    EXPECT_EQ(bed_.library.endSessionsCalls, 1);
    EXPECT_LT(bed_.log.IndexOf("EndSessions"), bed_.log.IndexOf("EndDialog 2"));
    EXPECT_TRUE(bed_.options.saves.empty());
}

// The window goes by a gesture of keys still held when the sessions end: the
// recording is told to leave them out (and nothing else the user holds).
TEST_F(OlvaneDialog2EndTest, EachWayOfClosingNamesItsKeysToTheRecording) {
    const struct {
        void (OlvaneDialog2::*close)();
        EndingKeys keys;
    } cases[] = {{&OlvaneDialog2::OnClose, {0x12, 0x73}},  // Alt+F4
                 {&OlvaneDialog2::OnCancel, {0x1B}},       // Escape
                 {&OlvaneDialog2::OnOK, {0x0D}}};          // Enter
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        OlvaneDialog2& dialog = Recording();
        (dialog.*c.close)();
        EXPECT_EQ(bed_.library.endingKeys, c.keys);
    }
}

TEST_F(OlvaneDialog2EndTest, ClosingDuringAPlaybackEndsItAndDoesNotCloseTwice) {
    bed_.options.stored.ui.closeAfterPlayback = true;
    OlvaneDialog2& dialog = PlayingBack();
    dialog.OnClose();
    EXPECT_EQ(bed_.library.endSessionsCalls, 1);
    EXPECT_FALSE(bed_.library.playing);
    // The playback's own finish arrives while the window goes: no second close.
    bed_.MainView().ended = false;
    bed_.MainView().DeliverQueued(dialog);
    EXPECT_FALSE(bed_.log.Contains("Post 16"));
    EXPECT_EQ(bed_.options.saves.size(), 1u);
}

TEST_F(OlvaneDialog2EndTest, OptionsOkRegistersTheHotkeysAgain) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog("started.mac /record");
    ASSERT_EQ(bed_.hotkeys.calls, 0);
    bed_.MainView().fileName = "started.mac";
    dialog.OnRecordingFinished();
    bed_.views.optionsUser = [](OptionsDialog& options, FakeOptionsView& view) {
        view.hotkeys[kIdRecordHotkey] = kHotkeyfAlt << 8 | 0x78;
        options.OnOK();
    };
    bed_.log.Clear();
    dialog.OnOptions();
    const int saved = bed_.log.IndexOf("Save");
    ASSERT_GE(saved, 0);
    const std::vector<std::string> after(bed_.log.entries.begin() + saved + 2,
                                         bed_.log.entries.end());
    EXPECT_EQ(after, (std::vector<std::string>{"Unregister 1", "Unregister 2", "Load",
                                               "Register 1 1 120", "Register 2 6 116"}));
}

TEST_F(OlvaneDialog2EndTest, OptionsCancelLeavesTheHotkeysAlone) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    dialog.OnOptions();
    EXPECT_EQ(bed_.views.optionsOpened, 1);
    EXPECT_EQ(bed_.hotkeys.calls, 2);  // those of start-up only
    EXPECT_TRUE(bed_.options.saves.empty());
}

TEST_F(OlvaneDialog2EndTest, BrowseReplacesTheNameOnlyOnOk) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.MainView().fileName = "before.mac";
    bed_.fileDialog.chosen = "/home/u/chosen.mac";
    bed_.fileDialog.choose = false;
    dialog.OnBrowse();
    EXPECT_EQ(bed_.MainView().fileName, "before.mac");
    bed_.fileDialog.choose = true;
    dialog.OnBrowse();
    EXPECT_EQ(bed_.MainView().fileName, "/home/u/chosen.mac");
    EXPECT_EQ(bed_.fileDialog.extensionGiven, "olvane.log");
}

TEST_F(OlvaneDialog2EndTest, AboutShowsItsLinkBox) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    dialog.OnAbout();
    EXPECT_EQ(bed_.views.aboutOpened, 1);
    const std::string links = bed_.views.lastAboutTexts[kIdAboutLinks];
    EXPECT_NE(links.find("https://olvane.example.org/"), std::string::npos);
    EXPECT_EQ(links.find('<'), std::string::npos) << "a placeholder would show literally";
    // A multi-line edit box breaks lines only at CR LF.
    EXPECT_NE(links.find("\r\n"), std::string::npos);
    EXPECT_EQ(links.find("\n\n"), std::string::npos);
}

// Both views hand every command id to OnCommand: each button reaches its own
// handler, seen by the first thing that handler asks of the fakes, and an id
// that is no command is left to the system with nothing done.
TEST_F(OlvaneDialog2EndTest, CommandsReachTheirHandlersAndOthersAreRefused) {
    struct Case {
        int id;
        bool handled;
        std::string firstEffect;  // empty: nothing may be logged
    };
    const std::string macro = bed_.MakeFile("routed.mac");
    const std::vector<Case> cases = {
        {kIdRecord, true, "RecordTo " + macro + " 0"},
        {kIdPlayback, true, "PlaybackFrom " + macro},
        {kIdOptions, true, "Options open"},
        {kIdAbout, true, "About open"},
        {kIdOk, true, "EndDialog 1"},
        {kIdCancel, true, "EndDialog 2"},
        {kIdFileName, false, ""},
        {kIdStatusBar, false, ""},
        {0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        bed_.MainView().fileName = macro;
        bed_.log.Clear();
        EXPECT_EQ(dialog.OnCommand(c.id), c.handled);
        if (c.firstEffect.empty()) {
            EXPECT_EQ(bed_.log.entries, std::vector<std::string>{});
        } else {
            EXPECT_TRUE(bed_.log.Contains(c.firstEffect));
        }
    }
    // Browse asks the file dialog, which writes to no log.
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.fileDialog.chosen = "/home/u/browsed.mac";
    EXPECT_TRUE(dialog.OnCommand(kIdBrowse));
    EXPECT_EQ(bed_.fileDialog.opened, 1);
    EXPECT_EQ(bed_.MainView().fileName, "/home/u/browsed.mac");
}

TEST_F(OlvaneDialog2EndTest, CallbacksWithoutAMainDialogDoNothing) {
    {
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        EXPECT_EQ(mainDialog, &dialog);
    }
    bed_.dialog.reset();
    EXPECT_EQ(mainDialog, nullptr);
    RecordingFinishedCallback();
    PlaybackFinishedCallback();
    PlaybackProgressCallback(0, 0, 1, 1);
    EXPECT_TRUE(bed_.log.entries.empty());
}

TEST_F(OlvaneDialog2EndTest, UnknownPostedMessagesAreRefused) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    EXPECT_FALSE(dialog.DeliverPostedMessage(0x466));
    EXPECT_TRUE(bed_.log.entries.empty());
}

}  // namespace
}  // namespace olvane::test
