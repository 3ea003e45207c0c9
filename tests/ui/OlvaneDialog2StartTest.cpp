// Start-up and the starting of sessions.
#include <gtest/gtest.h>

#include <fstream>

#include "OlvaneDialog2.h"
#include "Resources.h"
#include "StatusWindow.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

const std::vector<std::string> kControlsOff = {
    "Enable 1014 off", "Enable 1012 off", "Enable 1013 off", "Enable 1005 off", "Enable 1017 off"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The log from one entry up to (not including) another.
std::vector<std::string> Between(const CallLog& log, const std::string& from,
                                 const std::string& to) {
    const int start = log.IndexOf(from);
    const int end = log.IndexOf(to);
    if (start < 0 || end < start) {
        return {};
    }
    return {log.entries.begin() + start, log.entries.begin() + end};
}

class OlvaneDialog2StartTest : public ::testing::Test {
protected:
    UiTestBed bed_;
};

TEST_F(OlvaneDialog2StartTest, WithoutCommandLineShowsLastFileAndRegistersHotkeys) {
    bed_.options.stored.ui.lastFile = "last.mac";
    bed_.options.stored.ui.recordHotkey = {kModAlt, 0x78};
    bed_.options.stored.ui.playbackHotkey = {kModShift | kModControl, 0x79};
    OlvaneDialog2 dialog(bed_.services);
    EXPECT_EQ(mainDialog, &dialog);
    EXPECT_TRUE(dialog.OnInitDialog());
    const std::vector<std::string> expected = {"Status Ready to record", "Load",
                                               "SetFileName last.mac",   "Load",
                                               "Register 1 1 120",       "Register 2 6 121"};
    EXPECT_EQ(bed_.log.entries, expected);
    EXPECT_EQ(dialog.state, Idle);
    EXPECT_EQ(bed_.library.recordCalls + bed_.library.playbackCalls, 0);
}

TEST_F(OlvaneDialog2StartTest, CommandLineRecordStartsAtOnceWithoutHotkeys) {
    bed_.options.stored.ui.lastFile = "last.mac";
    OlvaneDialog2& dialog = bed_.OpenMainDialog("\"new take.mac\" /record /ignoremouse");
    EXPECT_EQ(bed_.MainView().fileName, "new take.mac");
    EXPECT_EQ(bed_.library.lastFileName, "new take.mac");
    EXPECT_EQ(bed_.library.lastMouse, OLVANE_MOUSE_NONE);
    EXPECT_EQ(dialog.state, Recording);
    EXPECT_TRUE(bed_.MainView().minimized);
    EXPECT_EQ(bed_.MainView().statusText, "Ready to record");
    EXPECT_EQ(bed_.hotkeys.calls, 0);
    // The override is for this launch only.
    EXPECT_TRUE(bed_.options.saves.empty());
}

TEST_F(OlvaneDialog2StartTest, CommandLinePlaybackTakesItsOverrides) {
    const std::string file = bed_.MakeFile("demo.mac");
    bed_.options.stored.playback = {true, false, 0, 0};
    OlvaneDialog2& dialog = bed_.OpenMainDialog(
        file + " /playbackatrecordedspeed:no /playbacktimeinterval:50 /repeat:3");
    EXPECT_EQ(dialog.state, PlayingBack);
    EXPECT_EQ(bed_.library.lastFileName, file);
    EXPECT_FALSE(bed_.library.lastOptions.atRecordedSpeed);
    EXPECT_EQ(bed_.library.lastOptions.intervalMs, 50u);
    EXPECT_EQ(bed_.library.lastOptions.repeatCount, 3u);
    EXPECT_EQ(bed_.hotkeys.calls, 0);
    EXPECT_TRUE(bed_.options.saves.empty());
}

TEST_F(OlvaneDialog2StartTest, CommandLineWithMissingFileShowsTheMessageAndStaysIdle) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog(bed_.PathOf("missing.mac"));
    ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
    EXPECT_EQ(bed_.MainView().boxes[0].text,
              "Please enter a valid filename to playback.File does not exist.");
    EXPECT_EQ(dialog.state, Idle);
    EXPECT_FALSE(bed_.MainView().minimized);
    EXPECT_EQ(bed_.hotkeys.calls, 0);
}

TEST_F(OlvaneDialog2StartTest, BlankCommandLineCountsAsOne) {
    bed_.OpenMainDialog(" ");
    EXPECT_EQ(bed_.hotkeys.calls, 0);
}

// How a recording takes the mouse: the Options file's "ignore mouse" (or the
// command line's /ignoremouse) wins over the relative mouse of the recording's
// own settings.
TEST_F(OlvaneDialog2StartTest, TheRecordingTakesTheMouseAsTheSettingsSay) {
    const struct {
        bool ignoreMouse;
        bool relativeMouse;
        const char* commandLine;  // null: the Record button
        std::int32_t mouse;
    } cases[] = {
        {false, false, nullptr, OLVANE_MOUSE_ABSOLUTE},
        {false, true, nullptr, OLVANE_MOUSE_RELATIVE},
        {true, true, nullptr, OLVANE_MOUSE_NONE},
        {true, false, nullptr, OLVANE_MOUSE_NONE},
        {false, true, "take.mac /record", OLVANE_MOUSE_RELATIVE},
        {false, true, "take.mac /record /ignoremouse", OLVANE_MOUSE_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.commandLine ? c.commandLine : "Record") + " ignore " +
                     std::to_string(c.ignoreMouse) + " relative " +
                     std::to_string(c.relativeMouse));
        UiTestBed bed;
        bed.options.stored.ignoreMouse = c.ignoreMouse;
        bed.options.stored.recording.relativeMouse = c.relativeMouse;
        if (c.commandLine != nullptr) {
            bed.OpenMainDialog(c.commandLine);
        } else {
            OlvaneDialog2& dialog = bed.OpenMainDialog();
            bed.MainView().fileName = bed.PathOf("take.mac");
            dialog.OnRecord();
        }
        EXPECT_EQ(bed.library.recordCalls, 1);
        EXPECT_EQ(bed.library.lastMouse, c.mouse);
    }
}

TEST_F(OlvaneDialog2StartTest, RecordingStartsInTheFixedOrder) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.MainView().fileName = bed_.PathOf("not-yet.mac");
    // Far from 0: an overlay made before the start tick was taken would show
    // the time since 0 instead of none.
    bed_.ticks.now = 3723000;
    bed_.foreground.current = 9;
    dialog.OnRecord();

    // The settings are read before the name box.
    const std::vector<std::string> start = {"Load", "GetFileName", "GetForeground",
                                            "RecordTo " + bed_.PathOf("not-yet.mac") + " 0"};
    EXPECT_EQ(Between(bed_.log, "Load", "Enable 1014 off"), start);
    EXPECT_EQ(Between(bed_.log, "Enable 1014 off", "Overlay create"),
              Concat(kControlsOff, {"Minimize"}));
    EXPECT_EQ(bed_.log.entries.back(), "SetForeground 9");
    EXPECT_EQ(bed_.log.entries[bed_.log.entries.size() - 2], "Overlay show");
    // The overlay saw the new state and start tick while it initialised.
    EXPECT_EQ(dialog.state, Recording);
    EXPECT_EQ(dialog.sessionStartTick, 3723000u);
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayState], "Recording");
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayTime], "00:00:00");
    EXPECT_EQ(bed_.views.LastOverlay().fonts[kIdOverlayTime].tenthsOfPoint, 160);
    EXPECT_EQ(dialog.GetStatusWindow(), bed_.views.LastOverlay().overlay);
}

TEST_F(OlvaneDialog2StartTest, PlaybackNotesTheForegroundBeforeValidating) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    dialog.OnPlayback();
    // The name box is read before the settings.
    const std::vector<std::string> expected = {
        "GetFileName", "Load", "GetForeground",
        "Box Olvane Error: Please enter a valid filename to playback."};
    EXPECT_EQ(bed_.log.entries, expected);
    EXPECT_EQ(bed_.library.playbackCalls, 0);
}

TEST_F(OlvaneDialog2StartTest, RecordingValidatesBeforeNotingTheForeground) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    dialog.OnRecord();
    const std::vector<std::string> expected = {
        "Load", "GetFileName", "Box Olvane Error: Please enter a valid filename to record to."};
    EXPECT_EQ(bed_.log.entries, expected);
}

TEST_F(OlvaneDialog2StartTest, PlaybackStartsInTheFixedOrder) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    const std::string file = bed_.MakeFile("play.mac");
    bed_.MainView().fileName = file;
    bed_.options.stored.playback = {false, true, 20, 2};
    bed_.ticks.now = 3723000;
    dialog.OnPlayback();
    EXPECT_EQ(Between(bed_.log, "Load", "Enable 1014 off"),
              (std::vector<std::string>{"Load", "GetForeground", "MacroEventCount " + file,
                                        "PlaybackFrom " + file}));
    EXPECT_EQ(Between(bed_.log, "Enable 1014 off", "Overlay create"),
              Concat(kControlsOff, {"Minimize"}));
    EXPECT_EQ(bed_.log.entries.back(), "SetForeground 42");
    EXPECT_EQ(dialog.state, PlayingBack);
    EXPECT_EQ(bed_.library.lastOptions.intervalMs, 20u);
    EXPECT_EQ(bed_.library.lastOptions.repeatCount, 2u);
    EXPECT_TRUE(bed_.library.lastOptions.addToRecordedTime);
    EXPECT_TRUE(bed_.views.LastOverlay().labelShown[kIdOverlayProgress]);
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayState], "Playing back");
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayTime], "00:00:00");
    // No report yet: nothing played of the macro's events.
    EXPECT_EQ(bed_.views.LastOverlay().labels[kIdOverlayProgress],
              "Message 0 of " + std::to_string(bed_.library.eventCount) + "\nIteration 1 of 3");
    EXPECT_EQ(bed_.log.entries[bed_.log.entries.size() - 2], "Overlay show");
}

// Before its first event, a playback shows its own macro, not the last one's
// end: the events counted when it starts, none played.
TEST_F(OlvaneDialog2StartTest, PlaybackShowsItsOwnMacroBeforeTheFirstEvent) {
    const struct {
        std::uint32_t repeatCount;
        std::int32_t events;
        const char* shown;
    } cases[] = {
        {0, 40, "Message 0 of 40\n"},
        {2, 7, "Message 0 of 7\nIteration 1 of 3"},
        {0, 0, "Message 0 of 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        UiTestBed fresh;
        OlvaneDialog2& dialog = fresh.OpenMainDialog();
        const std::string file = fresh.MakeFile("play.mac");
        fresh.MainView().fileName = file;
        // The previous playback ended at its last event.
        dialog.SetPlaybackProgress({0, 0, 153, 153});
        fresh.options.stored.playback.repeatCount = c.repeatCount;
        fresh.library.eventCount = c.events;
        dialog.OnPlayback();
        EXPECT_TRUE(fresh.log.Contains("MacroEventCount " + file));
        EXPECT_EQ(fresh.views.LastOverlay().labels[kIdOverlayProgress], c.shown);
        // The reports then take over.
        fresh.library.Progress(0, static_cast<std::int32_t>(c.repeatCount), 1, c.events);
        EXPECT_EQ(fresh.views.LastOverlay().labels[kIdOverlayProgress].rfind("Message 1 of ", 0),
                  0u);
    }
}

TEST_F(OlvaneDialog2StartTest, NoForegroundWindowIsNotHandedBack) {
    OlvaneDialog2& dialog = bed_.OpenMainDialog();
    bed_.MainView().fileName = "x.mac";
    bed_.foreground.current = kNoWindow;
    dialog.OnRecord();
    EXPECT_EQ(dialog.state, Recording);
    EXPECT_EQ(bed_.log.entries.back(), "Overlay show");
}

struct NameCase {
    const char* name;
    bool record;
    const char* message;  // nullptr: the session starts
};

TEST_F(OlvaneDialog2StartTest, FileNameValidation) {
    const std::string folderName = bed_.folder.string();
    const std::string missing = bed_.PathOf("missing.mac");
    const std::string existing = bed_.MakeFile("there.mac");
    // Opens but holds nothing: whether it is a macro is the library's to say.
    const std::string empty = bed_.PathOf("empty.mac");
    std::ofstream{empty};
    const NameCase cases[] = {
        {"", true, "Please enter a valid filename to record to."},
        {"", false, "Please enter a valid filename to playback."},
        {"   ", true, nullptr},  // blanks are characters
        {missing.c_str(), true, nullptr},
        {missing.c_str(), false, "Please enter a valid filename to playback.File does not exist."},
        {folderName.c_str(), false,
         "Please enter a valid filename to playback.File does not exist."},
        {existing.c_str(), false, nullptr},
        {empty.c_str(), false, nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.record ? " record" : " playback"));
        UiTestBed fresh;
        OlvaneDialog2& dialog = fresh.OpenMainDialog();
        fresh.MainView().fileName = c.name;
        c.record ? dialog.OnRecord() : dialog.OnPlayback();
        const int calls = fresh.library.recordCalls + fresh.library.playbackCalls;
        if (c.message == nullptr) {
            EXPECT_TRUE(fresh.MainView().boxes.empty());
            EXPECT_EQ(calls, 1);
            EXPECT_NE(dialog.state, Idle);
        } else {
            ASSERT_EQ(fresh.MainView().boxes.size(), 1u);
            EXPECT_EQ(fresh.MainView().boxes[0].text, c.message);
            EXPECT_EQ(fresh.MainView().boxes[0].caption, "Olvane Error");
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(dialog.state, Idle);
        }
    }
}

TEST_F(OlvaneDialog2StartTest, LibraryErrorShowsTheSystemTextAndChangesNothing) {
    bed_.errorText.texts[5] = "Access is denied.\r\n";
    const std::string file = bed_.MakeFile("bad.mac");
    struct Case {
        bool record;
        std::int32_t code;
        const char* text;
    };
    const std::string notMacro = "\"" + file + "\" is not an Olvane macro file.";
    const std::string special = "\"" + file +
                                "\" is not a regular file but a pipe, a device or another special "
                                "file. Only a regular file can hold a macro.";
    const Case cases[] = {{true, 5, "Access is denied.\r\n"},
                          {false, 5, "Access is denied.\r\n"},
                          // The library's own codes name the file; the system knows none.
                          {false, OLVANE_NOT_A_MACRO_FILE, notMacro.c_str()},
                          {false, OLVANE_NOT_A_REGULAR_FILE, special.c_str()},
                          {true, OLVANE_NOT_A_REGULAR_FILE, special.c_str()},
                          // A code without a text of the system's is still told.
                          {true, 1234567, "The operation failed with error 1234567."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OlvaneDialog2& dialog = bed_.OpenMainDialog();
        bed_.MainView().fileName = file;
        bed_.library.recordResult = bed_.library.playbackResult = c.code;
        c.record ? dialog.OnRecord() : dialog.OnPlayback();
        ASSERT_EQ(bed_.MainView().boxes.size(), 1u);
        EXPECT_EQ(bed_.MainView().boxes[0].text, c.text);
        EXPECT_EQ(bed_.MainView().boxes[0].caption, "Olvane Error");
        EXPECT_EQ(dialog.state, Idle);
        EXPECT_FALSE(bed_.MainView().minimized);
        EXPECT_TRUE(bed_.MainView().enabled.empty());
        EXPECT_EQ(dialog.GetStatusWindow(), nullptr);
        EXPECT_FALSE(bed_.log.Contains("SetForeground 42"));
    }
}

TEST_F(OlvaneDialog2StartTest, HotkeysStartSessionsOnlyWhenIdle) {
    const std::string file = bed_.MakeFile("hot.mac");
    struct Case {
        AppState state;
        int id;
        int records;
        int playbacks;
    };
    const Case cases[] = {
        {Idle, 1, 1, 0},      {Idle, 2, 0, 1},      {Idle, 3, 0, 0},        {Idle, 0, 0, 0},
        {Recording, 1, 0, 0}, {Recording, 2, 0, 0}, {PlayingBack, 1, 0, 0}, {PlayingBack, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " id " + std::to_string(c.id));
        UiTestBed fresh;
        OlvaneDialog2& dialog = fresh.OpenMainDialog();
        fresh.MainView().fileName = file;
        dialog.state = c.state;
        dialog.OnHotKey(c.id);
        EXPECT_EQ(fresh.library.recordCalls, c.records);
        EXPECT_EQ(fresh.library.playbackCalls, c.playbacks);
    }
}

}  // namespace
}  // namespace olvane::test
