#include "myapp.h"

#include <gtest/gtest.h>

#include "OlvaneDialog2.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

TEST(Myapp, RunsTheMainDialogWithTheCommandLineAndEnds) {
    UiTestBed bed;
    std::string seenCommandLine;
    OlvaneDialog2* seenDialog = nullptr;
    bed.views.mainUser = [&](OlvaneDialog2& dialog, FakeMainView&) {
        seenCommandLine = dialog.commandLineText;
        seenDialog = mainDialog;
        // The recording the command line started ends; then the user closes.
        bed.library.FinishRecording();
        dialog.PostToSelf(0x0010);
    };
    myapp app(bed.services);
    EXPECT_EQ(app.InitInstance("demo.mac /record"), 1);
    EXPECT_EQ(seenCommandLine, "demo.mac /record");
    EXPECT_NE(seenDialog, nullptr);
    EXPECT_EQ(mainDialog, nullptr);  // the dialog is gone
    EXPECT_EQ(bed.library.lastFileName, "demo.mac");
    EXPECT_LT(bed.log.IndexOf("RunModal"), bed.log.IndexOf("RecordTo demo.mac 0"));
    EXPECT_LT(bed.log.IndexOf("Status Finished recording"), bed.log.IndexOf("EndDialog 2"));
    ASSERT_EQ(bed.options.saves.size(), 1u);
    EXPECT_EQ(bed.options.saves[0].ui.lastFile, "demo.mac");
}

// A playback killed last time may have left keys down: they are let go before
// the program does anything else, a session its command line asks for included
// (which would otherwise wait for them to come up).
TEST(Myapp, ReleasesWhatAKilledPlaybackLeftBeforeAnythingStarts) {
    UiTestBed bed;
    bed.views.mainUser = [&](OlvaneDialog2& dialog, FakeMainView&) {
        bed.library.FinishRecording();
        dialog.PostToSelf(0x0010);
    };
    myapp app(bed.services);
    app.InitInstance("demo.mac /record");
    ASSERT_NE(bed.log.IndexOf("ReleaseLeftovers"), -1);
    EXPECT_LT(bed.log.IndexOf("ReleaseLeftovers"), bed.log.IndexOf("RunModal"));
    EXPECT_LT(bed.log.IndexOf("ReleaseLeftovers"), bed.log.IndexOf("RecordTo demo.mac 0"));
}

TEST(Myapp, EmptyCommandLineRegistersHotkeysAndWaits) {
    UiTestBed bed;
    bed.views.mainUser = [](OlvaneDialog2& dialog, FakeMainView&) { dialog.OnCancel(); };
    myapp app(bed.services);
    EXPECT_EQ(app.InitInstance(""), 1);
    EXPECT_EQ(bed.hotkeys.registered.size(), 2u);
    EXPECT_EQ(bed.library.recordCalls + bed.library.playbackCalls, 0);
    EXPECT_TRUE(bed.options.saves.empty());
}

}  // namespace
}  // namespace olvane::test
