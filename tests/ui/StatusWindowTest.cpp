#include "StatusWindow.h"

#include <gtest/gtest.h>

#include "Resources.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

struct ElapsedCase {
    std::uint32_t start;
    std::uint32_t now;
    const char* text;
};

TEST(StatusWindowText, ElapsedTimeIsHoursMinutesSeconds) {
    const ElapsedCase cases[] = {
        {0, 0, "00:00:00"},
        {0, 999, "00:00:00"},
        {0, 59999, "00:00:59"},
        {0, 60000, "00:01:00"},
        {0, 3599999, "00:59:59"},
        {0, 3600000, "01:00:00"},
        {0, 86400000, "24:00:00"},
        {0, 360000000, "100:00:00"},
        {1000, 1000 + 443045000, "123:04:05"},
        {0, 4294967295u, "1193:02:47"},
        // The tick count wrapped during the session: still the true difference.
        {4294967000u, 704, "00:00:01"},
        {4294967295u, 59999, "00:01:00"},
        {1, 0, "1193:02:47"},
    };
    for (const ElapsedCase& c : cases) {
        EXPECT_EQ(StatusWindow::GetElapsedText(c.start, c.now), c.text)
            << "start " << c.start << " now " << c.now;
    }
}

TEST(StatusWindowText, StateTexts) {
    EXPECT_EQ(StatusWindow::GetStateText(Idle), "Idle");
    EXPECT_EQ(StatusWindow::GetStateText(Recording), "Recording");
    EXPECT_EQ(StatusWindow::GetStateText(PlayingBack), "Playing back");
    EXPECT_EQ(StatusWindow::GetStateText(7), "Playing back");
    EXPECT_EQ(StatusWindow::GetStateText(-1), "Playing back");
}

struct ProgressCase {
    PlaybackProgress progress;
    const char* text;
};

TEST(StatusWindowText, ProgressShowsTheMessageAndThePassFromTwoRepetitionsOn) {
    const ProgressCase cases[] = {
        {{0, 0, 5, 40}, "Message 5 of 40\n"},
        {{0, 0, 0, 0}, "Message 0 of 0\n"},
        // The pass is shown from two repetitions on; with one, the line is left out.
        {{0, 1, 1, 3}, "Message 1 of 3\n"},
        {{1, 1, 3, 3}, "Message 3 of 3\n"},
        {{0, 2, 1, 9}, "Message 1 of 9\nIteration 1 of 3"},
        {{2, 2, 9, 9}, "Message 9 of 9\nIteration 3 of 3"},
        {{1, 3, 5, 40}, "Message 5 of 40\nIteration 2 of 4"},
        // Plain decimal, signs kept, no overflow at the ends of the range.
        {{0, -3, -1, -2}, "Message -1 of -2\n"},
        {{2147483647, 2147483647, 1, 1}, "Message 1 of 1\nIteration 2147483648 of 2147483648"},
    };
    for (const ProgressCase& c : cases) {
        EXPECT_EQ(StatusWindow::GetProgressText(c.progress), c.text);
    }
}

// The overlay reads the main dialog: a bed with a dialog in the wanted state.
class StatusWindowTest : public ::testing::Test {
protected:
    OlvaneDialog2& DialogIn(AppState state, std::uint32_t startTick) {
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        dialog.state = state;
        dialog.sessionStartTick = startTick;
        return dialog;
    }

    StatusViewRecord& OpenOverlay() {
        overlay_ = std::make_unique<StatusWindow>(bed_.views.CreateStatusView(), bed_.ticks);
        overlay_->Create();
        overlay_->ShowNoActivate();
        return bed_.views.LastOverlay();
    }

    UiTestBed bed_;
    std::unique_ptr<StatusWindow> overlay_;
};

TEST_F(StatusWindowTest, RecordingOverlayInitialisesInOrder) {
    DialogIn(Recording, 5000);
    bed_.ticks.now = 5000 + 61000;
    StatusViewRecord& record = OpenOverlay();

    const std::vector<std::string> expected = {
        "Overlay create",
        "Font 1033 Tahoma 150",
        "Font 1035 Tahoma 100",
        "Font 1036 Tahoma 160",
        "Font 1037 Tahoma 100",
        "Opacity 178",
        "TopRight",
        "ShowLabel 1037 off",
        "Timer 1 1000",
        "Label 1035 Recording",
        "Label 1036 00:01:01",
        "Overlay show",
    };
    EXPECT_EQ(bed_.log.entries, expected);
    EXPECT_EQ(record.labelWrites[kIdOverlayProgress], 0);
}

TEST_F(StatusWindowTest, PlaybackOverlayShowsTheLastStoredProgress) {
    OlvaneDialog2& dialog = DialogIn(PlayingBack, 100);
    dialog.progress = {2, 4, 7, 12};
    StatusViewRecord& record = OpenOverlay();

    EXPECT_EQ(record.fonts[kIdOverlayTime].tenthsOfPoint, 120);
    EXPECT_TRUE(record.labelShown[kIdOverlayProgress]);
    EXPECT_EQ(record.labels[kIdOverlayState], "Playing back");
    EXPECT_EQ(record.labels[kIdOverlayProgress], "Message 7 of 12\nIteration 3 of 5");
    // The progress label is written in the refresh, after it was shown.
    EXPECT_LT(bed_.log.IndexOf("ShowLabel 1037 on"),
              bed_.log.IndexOf("Label 1037 Message 7 of 12\nIteration 3 of 5"));
}

TEST_F(StatusWindowTest, TimerRefreshesTheElapsedTimeAndNotTheProgressWhileRecording) {
    DialogIn(Recording, 0);
    StatusViewRecord& record = OpenOverlay();
    bed_.ticks.now = 3600000 + 2000;
    record.overlay->OnTimer(kOverlayTimerId);
    EXPECT_EQ(record.labels[kIdOverlayTime], "01:00:02");
    // Any timer id refreshes.
    bed_.ticks.now = 3600000 + 3000;
    record.overlay->OnTimer(99);
    EXPECT_EQ(record.labels[kIdOverlayTime], "01:00:03");
    EXPECT_EQ(record.labelWrites[kIdOverlayProgress], 0);
}

TEST_F(StatusWindowTest, TimeFontSizeIsFixedAtConstruction) {
    OlvaneDialog2& dialog = DialogIn(Recording, 0);
    overlay_ = std::make_unique<StatusWindow>(bed_.views.CreateStatusView(), bed_.ticks);
    dialog.state = PlayingBack;
    overlay_->Create();
    EXPECT_EQ(bed_.views.LastOverlay().fonts[kIdOverlayTime].tenthsOfPoint, 160);
    // Label 1037's visibility follows the state at initialisation instead.
    EXPECT_TRUE(bed_.views.LastOverlay().labelShown[kIdOverlayProgress]);
}

// A fast playback reports far more often than anyone can read, and every
// label written is drawn again: reports that come within a frame of the one
// shown last are shown together once the frame is over, the last of them.
TEST_F(StatusWindowTest, ReportsWithinAFrameAreShownTogetherAtItsEnd) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.MainView().fileName = bed_.MakeFile("fast.mac");
    bed_.library.eventCount = 500;
    dialog.OnPlayback();
    StatusViewRecord& record = bed_.views.LastOverlay();
    const int before = record.labelWrites[kIdOverlayProgress];
    bed_.library.Progress(0, 0, 1, 500);
    EXPECT_EQ(record.labels[kIdOverlayProgress], "Message 1 of 500\n");
    for (std::int32_t event = 2; event <= 30; ++event) {
        bed_.ticks.now += 1;
        bed_.library.Progress(0, 0, event, 500);
    }
    EXPECT_EQ(record.labelWrites[kIdOverlayProgress], before + 1);
    // The overlay's timer comes when the frame is over, then ticks as before.
    EXPECT_TRUE(bed_.log.Contains("Timer 1 " + std::to_string(StatusWindow::kProgressFrameMs - 1)));
    bed_.log.Clear();
    record.overlay->OnTimer(kOverlayTimerId);
    EXPECT_EQ(record.labels[kIdOverlayProgress], "Message 30 of 500\n");
    EXPECT_EQ(record.labelWrites[kIdOverlayProgress], before + 2);
    EXPECT_TRUE(bed_.log.Contains("Timer 1 1000"));
    // A report a frame after the last one shown is shown at once.
    bed_.ticks.now += StatusWindow::kProgressFrameMs;
    bed_.library.Progress(1, 1, 1, 500);
    EXPECT_EQ(record.labels[kIdOverlayProgress], "Message 1 of 500\n");
    EXPECT_EQ(record.labelWrites[kIdOverlayProgress], before + 3);
}

TEST_F(StatusWindowTest, WithoutAMainDialogTheOverlayShowsIdle) {
    StatusViewRecord& record = OpenOverlay();
    EXPECT_EQ(record.labels[kIdOverlayState], "Idle");
    EXPECT_FALSE(record.labelShown[kIdOverlayProgress]);
    EXPECT_EQ(record.fonts[kIdOverlayTime].tenthsOfPoint, 120);
}

}  // namespace
}  // namespace olvane::test
