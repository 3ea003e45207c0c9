// The whole program against the real library on the test display: a user's
// hot keys and typing, the Pause key, playback into another application.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "OptionsStore.h"
#include "TempFolder.h"
#include "Wait.h"
#include "support/Terminal.h"
#include "support/TestClient.h"

namespace olvane {
namespace {

using test::WaitFor;

constexpr const char* kLoggerName = "Olvane test target";

// Runs xdotool with these arguments as a user's keyboard would act; true when it did.
bool Xdotool(const std::string& arguments) {
    return QProcess::execute(
               QStringLiteral("sh"),
               {QStringLiteral("-c"), QString::fromStdString("xdotool " + arguments)}) == 0;
}

// Holds the keys down together for holdMs, then lets them go, last first.
bool Hold(const std::vector<std::string>& keys, int holdMs) {
    std::string chord;
    for (const std::string& key : keys) {
        chord += (chord.empty() ? "" : "+") + key;
    }
    std::string release;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        release += " keyup " + *key;
    }
    return QProcess::execute(QStringLiteral("sh"),
                             {QStringLiteral("-c"),
                              QString::fromStdString("xdotool keydown " + chord + " && sleep " +
                                                     std::to_string(holdMs / 1000.0) +
                                                     " && xdotool" + release)}) == 0;
}

class EndToEndTest : public testing::Test {
protected:
    EndToEndTest() {
        folder_.mkpath(QStringLiteral("config"));
        macro_ = folder_.filePath(QStringLiteral("typing.mac")).toStdString();
        log_ = folder_.filePath(QStringLiteral("typed.txt"));
        // The program and this test read the same private Options file.
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toLocal8Bit());
    }

    ~EndToEndTest() override {
        for (QProcess* process : {&olvane_, &logger_}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000)) {
                    process->kill();
                    process->waitForFinished(3000);
                }
            }
        }
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The test's own target window, focused.
    void StartLogger() {
        logger_.start(QStringLiteral(OLVANE_KEY_LOGGER), {QString::fromUtf8(kLoggerName), log_});
        ASSERT_TRUE(WaitFor([&] {
            loggerWindow_ = input_.FindByName(kLoggerName);
            return loggerWindow_ != 0 && input_.IsMapped(loggerWindow_);
        }));
        FocusLogger();
    }

    void FocusLogger() {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(input_.Geometry(loggerWindow_, x, y, w, h));
        input_.ClickAt(x + w / 2, y + h / 2);
        ASSERT_TRUE(WaitFor([&] { return input_.Focus() == loggerWindow_; }))
            << "focus is on " << input_.Focus();
    }

    // The user's editor: a terminal running cat, focused.
    void StartEditor() {
        editor_ = std::make_unique<x11::test::Terminal>();
        ASSERT_TRUE(editor_->Ready()) << "no terminal window (is xterm installed?)";
    }

    bool EditorHasFocus() {
        const Window focus = input_.Focus();
        return focus != 0 && focus != PointerRoot &&
               input_.TopLevelOf(focus) == input_.TopLevelOf(editor_->Id());
    }

    void FocusEditor() {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(input_.Geometry(editor_->Id(), x, y, w, h));
        input_.ClickAt(x + w / 2, y + h / 2);
        ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); })) << "focus is on " << input_.Focus();
    }

    void StartOlvane(const QStringList& arguments) {
        olvane_.setProcessChannelMode(QProcess::ForwardedChannels);
        olvane_.start(QStringLiteral(OLVANE_PROGRAM), arguments);
        ASSERT_TRUE(olvane_.waitForStarted(test::kPatienceMs));
        ASSERT_TRUE(WaitFor([&] {
            mainWindow_ = input_.FindByName("Olvane v2.0");
            return mainWindow_ != 0;
        }));
    }

    Window Overlay() { return input_.FindByName("Olvane Status"); }
    bool OverlayShown() {
        const Window overlay = Overlay();
        return overlay != 0 && input_.IsMapped(overlay);
    }

    // What the target window has received so far.
    std::string Typed() {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Forgets what was typed so far; the target keeps appending to the same file.
    void ClearTyped() {
        QFile file(log_);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    void HoldPause() {
        input_.Key(XK_Pause, true);
        QThread::msleep(300);
        input_.Key(XK_Pause, false);
    }

    test::TempFolder temp_;
    QDir folder_{QString::fromStdString(temp_.Path().string())};
    std::string macro_;
    QString log_;
    x11::test::TestClient input_{nullptr, x11::test::kHandPaceMs};
    QProcess olvane_;
    QProcess logger_;
    std::unique_ptr<x11::test::Terminal> editor_;
    Window loggerWindow_ = 0;
    Window mainWindow_ = 0;
};

TEST_F(EndToEndTest, RecordsTypingFromTheHotKeyUntilPauseAndPlaysItBackWithTheOther) {
    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
    LoadOptions(ignoreMouse, playback, ui);  // the defaults: Control+Shift+F4 and F5
    ui.lastFile = macro_;
    SaveOptions(ignoreMouse, playback, ui);

    StartLogger();
    StartOlvane({});
    ASSERT_TRUE(WaitFor([&] { return input_.IsMapped(mainWindow_); }));
    FocusLogger();

    // Record: the hot key while the user works in another window.
    input_.Chord({XK_Control_L, XK_Shift_L, XK_F4});
    ASSERT_TRUE(WaitFor([&] { return OverlayShown(); })) << "no overlay while recording";
    // The overlay sits top-right and the user's window keeps the focus.
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(input_.Geometry(Overlay(), x, y, w, h));
    EXPECT_EQ(x + w, input_.ScreenWidth());
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(WaitFor([&] { return input_.Focus() == loggerWindow_; }));
    QThread::msleep(200);
    input_.Type("hello world");
    ASSERT_TRUE(WaitFor([&] { return Typed() == "hello world"; })) << Typed();
    HoldPause();
    ASSERT_TRUE(WaitFor([&] { return !OverlayShown(); })) << "the recording did not end";
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(QString::fromStdString(macro_)).size() > 6; }))
        << "no macro file";

    // Play back into the same window with the other hot key.
    ClearTyped();
    FocusLogger();
    input_.Chord({XK_Control_L, XK_Shift_L, XK_F5});
    EXPECT_TRUE(WaitFor([&] { return OverlayShown(); })) << "no overlay while playing";
    EXPECT_TRUE(WaitFor([&] { return Typed().find("hello world") != std::string::npos; }))
        << "played back: " << Typed();
    EXPECT_TRUE(WaitFor([&] { return !OverlayShown(); })) << "the playback did not end";
}

TEST_F(EndToEndTest, HotKeysAndSessionsWorkWhileTheOptionsDialogIsOpen) {
    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
    LoadOptions(ignoreMouse, playback, ui);
    ui.lastFile = macro_;
    SaveOptions(ignoreMouse, playback, ui);

    StartOlvane({});
    ASSERT_TRUE(WaitFor([&] { return input_.Focus() != 0 && input_.IsMapped(mainWindow_); }));
    ASSERT_TRUE(WaitFor([&] {
        input_.Chord({XK_Alt_L, XK_o});  // the "&Options" mnemonic, once the window has the focus
        return WaitFor([&] { return input_.FindByName("Olvane Options") != 0; }, 500);
    }));
    // The record hot key inside the Options dialog's modal loop.
    input_.Chord({XK_Control_L, XK_Shift_L, XK_F4});
    ASSERT_TRUE(WaitFor([&] { return OverlayShown(); })) << "no recording from the hot key";
    QThread::msleep(200);
    input_.Type("xyz");
    HoldPause();
    EXPECT_TRUE(WaitFor([&] { return !OverlayShown(); })) << "the recording did not end";
    EXPECT_TRUE(WaitFor([&] { return QFileInfo(QString::fromStdString(macro_)).size() > 6; }))
        << "no macro file";
    EXPECT_NE(input_.FindByName("Olvane Options"), 0u) << "the Options dialog went away";
}

TEST_F(EndToEndTest, CommandLineRecordsAndPlaysBackWithRepetitions) {
    StartLogger();
    StartOlvane({QString::fromStdString(macro_), QStringLiteral("/record")});
    ASSERT_TRUE(WaitFor([&] { return OverlayShown(); })) << "no recording started";
    FocusLogger();
    QThread::msleep(200);
    input_.Type("abc");
    ASSERT_TRUE(WaitFor([&] { return Typed() == "abc"; })) << Typed();
    HoldPause();
    ASSERT_TRUE(WaitFor([&] { return !OverlayShown(); }));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(QString::fromStdString(macro_)).size() > 6; }));
    olvane_.terminate();
    ASSERT_TRUE(olvane_.waitForFinished(5000));

    ClearTyped();
    FocusLogger();
    StartOlvane(
        {QString::fromStdString(macro_), QStringLiteral("/playback"), QStringLiteral("/repeat:2")});
    EXPECT_TRUE(WaitFor([&] { return Typed().find("abcabcabc") != std::string::npos; }))
        << "played back: " << Typed();
    EXPECT_TRUE(WaitFor([&] { return !OverlayShown(); }));
    EXPECT_EQ(Typed().find("abcabcabca"), std::string::npos) << "more than three passes";
}

// How the user ends a recording.
enum class Ending { Pause, ControlEscape, AltF4OnOlvane };

struct JourneyCase {
    const char* name;
    int hotKeyHoldMs;  // how long the user holds each hot key down
    Ending ending;
};

void PrintTo(const JourneyCase& c, std::ostream* out) {
    *out << c.name;
}

class HotKeyJourney : public EndToEndTest, public testing::WithParamInterface<JourneyCase> {};

// Recorded from the record hot key, typed into a terminal running cat, ended as
// the user likes; played back from the playback hot key, held while the first
// events are due: exactly the typed line arrives again.
TEST_P(HotKeyJourney, WhatWasTypedArrivesAgainExactly) {
    const JourneyCase& c = GetParam();
    const std::string line = "Hello, World 42\n";
    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
    LoadOptions(ignoreMouse, playback, ui);  // the defaults: Control+Shift+F4 and F5
    ui.lastFile = macro_;
    // Own speed, 10 ms a key: the macro is played while the hot key is still down.
    playback.atRecordedSpeed = false;
    playback.intervalMs = 10;
    SaveOptions(ignoreMouse, playback, ui);

    StartEditor();
    StartOlvane({});
    ASSERT_TRUE(WaitFor([&] { return input_.IsMapped(mainWindow_); }));
    FocusEditor();

    ASSERT_TRUE(Hold({"ctrl", "shift", "F4"}, c.hotKeyHoldMs));
    ASSERT_TRUE(WaitFor([&] { return OverlayShown(); })) << "no overlay while recording";
    ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); })) << "the editor lost the focus";
    QThread::msleep(200);
    ASSERT_TRUE(Xdotool("type --delay 30 'Hello, World 42' && xdotool key Return"));
    ASSERT_TRUE(WaitFor([&] { return editor_->Text() == line; })) << editor_->Text();

    switch (c.ending) {
        case Ending::Pause:
            ASSERT_TRUE(Hold({"Pause"}, 300));
            ASSERT_TRUE(WaitFor([&] { return !OverlayShown(); })) << "still recording";
            break;
        case Ending::ControlEscape:
            ASSERT_TRUE(Hold({"ctrl", "Escape"}, 200));
            ASSERT_TRUE(WaitFor([&] { return !OverlayShown(); })) << "still recording";
            break;
        case Ending::AltF4OnOlvane:
            // The user brings Olvane's window up and closes it: the recording
            // is written as the program ends.
            ASSERT_TRUE(Xdotool("windowactivate --sync " + std::to_string(mainWindow_)));
            ASSERT_TRUE(Hold({"alt", "F4"}, 200));
            ASSERT_TRUE(olvane_.waitForFinished(test::kPatienceMs))
                << "Alt+F4 did not close Olvane";
            StartOlvane({});
            ASSERT_TRUE(WaitFor([&] { return input_.IsMapped(mainWindow_); }));
            break;
    }
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(QString::fromStdString(macro_)).size() > 6; }))
        << "no macro file";

    FocusEditor();
    ASSERT_TRUE(Hold({"ctrl", "shift", "F5"}, 400));
    EXPECT_TRUE(WaitFor([&] { return editor_->Text().size() >= 2 * line.size(); }))
        << "in the editor: " << editor_->Text();
    EXPECT_TRUE(WaitFor([&] { return !OverlayShown(); })) << "the playback did not end";
    EXPECT_EQ(editor_->Text(), line + line);
    // Nothing of the ending was played: the editor is still there and takes typing.
    FocusEditor();
    ASSERT_TRUE(Xdotool("type --delay 30 'still here' && xdotool key Return"));
    EXPECT_TRUE(WaitFor([&] { return editor_->Text() == line + line + "still here\n"; }))
        << "in the editor: " << editor_->Text();
    EXPECT_TRUE(editor_->Running());
}

const auto kJourneyName = [](const testing::TestParamInfo<JourneyCase>& param) {
    return std::string(param.param.name);
};

// Alt+F4 on Olvane's window closes it during the recording, which is written
// as the program ends without the Alt and F4 that closed it: played back into
// the editor they would close the editor.
INSTANTIATE_TEST_SUITE_P(Endings, HotKeyJourney,
                         testing::Values(JourneyCase{"PauseHotKeysHeld", 400, Ending::Pause},
                                         JourneyCase{"PauseHotKeysTapped", 100, Ending::Pause},
                                         JourneyCase{"ControlEscape", 300, Ending::ControlEscape},
                                         JourneyCase{"AltF4OnOlvane", 300, Ending::AltF4OnOlvane}),
                         kJourneyName);

}  // namespace
}  // namespace olvane
