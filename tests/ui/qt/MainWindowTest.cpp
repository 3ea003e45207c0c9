// The main window over the dialog logic in real windows, driven by real input;
// the library is a fake, so that sessions start, report and end on cue.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <memory>

#include "AboutWindow.h"
#include "ErrorTextTable.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "OlvaneDialog2.h"
#include "OptionsWindow.h"
#include "OverlayWindow.h"
#include "QtFileDialog.h"
#include "QtMainView.h"
#include "QtViewFactory.h"
#include "Resources.h"
#include "Screenshot.h"
#include "SteadyTickSource.h"
#include "TempFolder.h"
#include "UiScript.h"
#include "Wait.h"
#include "X11ForegroundWindow.h"
#include "support/TestClient.h"

namespace olvane {
namespace {

using test::CentreOf;
using test::OpenMessageBox;

template <typename T>
T* OpenWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<T*>(widget); window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

bool ShowsMessage(const std::string& caption, const std::string& text) {
    const QMessageBox* box = OpenMessageBox();
    return box != nullptr && box->isActiveWindow() &&
           box->windowTitle() == QString::fromStdString(caption) &&
           box->text() == QString::fromStdString(text) && box->icon() == QMessageBox::NoIcon;
}

class MainWindowTest : public testing::Test {
protected:
    // A name that EnterName can type: lower-case letters, digits, '/', '.' and '-'.
    MainWindowTest() : macro_(temp_.File("typing.mac")) {
        QFile file(QString::fromStdString(macro_));
        file.open(QIODevice::WriteOnly);
        file.write("SADHU", 6);
    }

    int Run(test::UiScript& script) {
        OlvaneDialog2 dialog(services_);
        dialog_ = &dialog;
        script.OnFailure([&dialog] { dialog.View().EndDialog(kIdCancel); });
        script.Start();
        const int result = dialog.DoModal();
        EXPECT_TRUE(script.Done()) << "stuck at: " << script.Failure();
        dialog_ = nullptr;
        return result;
    }

    MainWindow* Main() { return views_.MainViewMade() ? views_.MainViewMade()->Window() : nullptr; }
    bool MainShown() {
        return Main() != nullptr && Main()->isVisible() && Main()->isActiveWindow();
    }
    // Back in the main window after a box or a dialog, as the user sees it:
    // shown, not minimised, and given the focus again by the window manager.
    // Input sent before the manager has done so can go nowhere (a click on a
    // button then presses nothing).
    bool BackInTheMain() { return MainShown() && !Main()->isMinimized(); }
    void Click(int id) {
        const QPoint centre = CentreOf(Main()->Control(id));
        input_.ClickAt(centre.x(), centre.y());
    }
    void EnterName(const std::string& name) {
        Click(kIdFileName);
        input_.Chord({XK_Control_L, XK_a});
        input_.Chord({XK_BackSpace});
        Type(name);
    }
    void Type(const std::string& name) {
        for (char c : name) {
            // Paths here are letters, digits, '/', '.', '_' and '-'.
            const KeySym keysym = c == '/'   ? XK_slash
                                  : c == '.' ? XK_period
                                  : c == '_' ? XK_underscore
                                  : c == '-' ? XK_minus
                                             : static_cast<KeySym>(c);
            if (c == '_') {
                input_.Chord({XK_Shift_L, XK_minus});
            } else {
                input_.Chord({keysym});
            }
        }
    }
    bool InSessionAppearance() {
        return Main()->isMinimized() && !Main()->Control(kIdRecord)->isEnabled() &&
               !Main()->Control(kIdFileName)->isEnabled() &&
               !Main()->Control(kIdBrowse)->isEnabled() &&
               !Main()->Control(kIdPlayback)->isEnabled() &&
               !Main()->Control(kIdOptions)->isEnabled() &&
               Main()->Control(kIdAbout)->isEnabled() && OpenWindow<OverlayWindow>() != nullptr;
    }
    bool BackToIdle(const char* status) {
        return MainShown() && !Main()->isMinimized() && Main()->StatusText() == status &&
               Main()->Control(kIdRecord)->isEnabled() &&
               Main()->Control(kIdOptions)->isEnabled() && OpenWindow<OverlayWindow>() == nullptr &&
               dialog_->state == Idle;
    }

    test::TempFolder temp_;  // its name is typeable
    std::string macro_;
    x11::test::TestClient input_{nullptr, x11::test::kHandPaceMs};
    QtViewFactory views_;
    test::FakeSessionLibrary library_;
    test::FakeOptionsStorage storage_;
    test::FakeHotkeys hotkeys_;
    SteadyTickSource ticks_;
    X11ForegroundWindow foreground_;
    ErrorTextTable errorText_;
    QtFileDialog fileDialog_{[this] { return views_.MainWindowWidget(); }};
    // No held input: the hot keys these tests fire start their sessions at once.
    UiServices services_{views_,      library_,   storage_,    hotkeys_, ticks_,
                         foreground_, errorText_, fileDialog_, nullptr};
    OlvaneDialog2* dialog_ = nullptr;
};

TEST_F(MainWindowTest, OpensReadyWithTheLastFileAndRegistersTheHotKeys) {
    storage_.stored.ui.lastFile = "/home/user/last.mac";
    test::UiScript script;
    script.Then(
        "the window is shown",
        [&] {
            return MainShown() && Main()->windowTitle() == QStringLiteral("Olvane v2.0") &&
                   Main()->StatusText() == QStringLiteral("Ready to record") &&
                   Main()->FileName() == QStringLiteral("/home/user/last.mac");
        },
        [&] { input_.Chord({XK_Escape}); });
    EXPECT_EQ(Run(script), kIdCancel);
    // Record's hot key first, then playback's, each once.
    ASSERT_EQ(hotkeys_.log.entries.size(), 2u);
    EXPECT_EQ(hotkeys_.log.entries[0].rfind("Register 1 ", 0), 0u);
    EXPECT_EQ(hotkeys_.registered.at(1).second, 115);
    EXPECT_EQ(hotkeys_.log.entries[1].rfind("Register 2 ", 0), 0u);
    EXPECT_EQ(storage_.saves.size(), 0u);  // Escape does not save the name
}

// Another program holds the hot keys: the status bar says so, however long
// the text. Where the window is too narrow for it, what is wrong shows first
// and the text ends in an ellipsis inside the window, the whole of it a
// tooltip where the pointer rests on the bar; a text that fits has no tooltip.
TEST_F(MainWindowTest, AStatusTooLongForTheBarShowsItsBeginningAndTheWholeAsATooltip) {
    constexpr std::uint16_t kAll = kModControl | kModShift | kModAlt;
    struct Case {
        const char* whole;
        bool taken;
        const char* beginning;  // null: shown whole
    };
    // The longest the program says: both hot keys, every modifier, the longest key names.
    const Case cases[] = {
        {"Both hot keys in use by other programs: Control+Shift+Alt+Print Screen (record), "
         "Control+Shift+Alt+Scroll Lock (playback)",
         true, "Both hot keys in use by other programs"},
        {"Ready to record", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whole);
        storage_.stored.ui.recordHotkey = {kAll, 0x2C};
        storage_.stored.ui.playbackHotkey = {kAll, 0x91};
        hotkeys_.taken.clear();
        if (c.taken) {
            hotkeys_.taken.insert({kAll, 0x2C});
            hotkeys_.taken.insert({kAll, 0x91});
        }
        const QString whole = QString::fromUtf8(c.whole);
        QLabel* label = nullptr;
        test::UiScript script;
        script
            .Then(
                "the window is shown with the status",
                [&] {
                    label = MainShown()
                                ? Main()->Control(MainWindow::kStatusBar)->findChild<QLabel*>()
                                : nullptr;
                    return label != nullptr && label->isVisible() && Main()->StatusText() == whole;
                },
                [&] {
                    const QString shown = label->text();
                    if (c.beginning == nullptr) {
                        EXPECT_EQ(shown, whole);
                        EXPECT_TRUE(label->toolTip().isEmpty());
                    } else {
                        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                        const QString kept = shown.chopped(1);
                        EXPECT_TRUE(whole.startsWith(kept)) << shown.toStdString();
                        EXPECT_TRUE(kept.startsWith(QString::fromUtf8(c.beginning)))
                            << shown.toStdString();
                        EXPECT_EQ(label->toolTip(), whole);
                    }
                    // Drawn inside the window.
                    const QRect drawn(label->mapTo(Main(), label->contentsRect().topLeft()),
                                      QSize(label->fontMetrics().horizontalAdvance(shown),
                                            label->contentsRect().height()));
                    EXPECT_TRUE(Main()->rect().contains(drawn)) << shown.toStdString();
                    test::SaveScreenshot(Main()->winId(), c.beginning != nullptr
                                                              ? "main-window-long-status"
                                                              : "main-window-short-status");
                    // The pointer rests on the status bar, as a user's would.
                    const QPoint rest = label->mapToGlobal(QPoint(60, label->height() / 2));
                    input_.Move(rest.x(), rest.y());
                    input_.Move(rest.x() + 1, rest.y());
                })
            .Then(
                c.beginning != nullptr ? "the whole text as a tooltip" : "a while without one",
                [&, started = std::make_shared<QElapsedTimer>()] {
                    if (!started->isValid()) {
                        started->start();
                    }
                    if (c.beginning != nullptr) {
                        return QToolTip::isVisible() && QToolTip::text() == whole;
                    }
                    EXPECT_FALSE(QToolTip::isVisible()) << "a tooltip for a text shown whole";
                    return started->elapsed() > 1500;
                },
                [&] { input_.Chord({XK_Escape}); });
        EXPECT_EQ(Run(script), kIdCancel);
    }
}

TEST_F(MainWindowTest, EnterInTheNameBoxEndsTheProgramWithoutSavingTheName) {
    test::UiScript script;
    script.Then(
        "the window is shown", [&] { return MainShown(); },
        [&] {
            EnterName("/tmp/olvane_typed.mac");
            input_.Chord({XK_Return});
        });
    EXPECT_EQ(Run(script), kIdOk);
    EXPECT_EQ(storage_.saves.size(), 0u);
    EXPECT_EQ(library_.recordCalls, 0);
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesIt) {
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                Click(kIdFileName);
                input_.Chord({XK_Tab});  // to Browse
                input_.Chord({XK_Tab});  // to Record
            })
        .Then(
            "Record has the focus", [&] { return Main()->Control(kIdRecord)->hasFocus(); },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "the record message",
            [] {
                return ShowsMessage(OlvaneDialog2::kErrorCaption, OlvaneDialog2::kRecordMessage);
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "back in the window", [&] { return OpenMessageBox() == nullptr && BackInTheMain(); },
            [&] { Main()->close(); });
    EXPECT_EQ(Run(script), kIdCancel);
}

TEST_F(MainWindowTest, EmptyNameGivesTheMessagesAndStartsNothing) {
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); }, [&] { Click(kIdRecord); })
        .Then(
            "the record message",
            [] {
                return ShowsMessage(OlvaneDialog2::kErrorCaption, OlvaneDialog2::kRecordMessage);
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "back in the window", [&] { return OpenMessageBox() == nullptr && BackInTheMain(); },
            [&] { Click(kIdPlayback); })
        .Then(
            "the playback message",
            [] {
                return ShowsMessage(OlvaneDialog2::kErrorCaption, OlvaneDialog2::kPlaybackMessage);
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "back again", [&] { return OpenMessageBox() == nullptr && BackInTheMain(); },
            [&] {
                EnterName("/nonexistent/olvane.mac");
                Click(kIdPlayback);
            })
        .Then(
            "the missing-file message",
            [] {
                return ShowsMessage(OlvaneDialog2::kErrorCaption,
                                    std::string(OlvaneDialog2::kPlaybackMessage) +
                                        OlvaneDialog2::kMissingFileMessage);
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "idle", [&] { return OpenMessageBox() == nullptr && BackInTheMain(); },
            [&] { Main()->close(); });
    Run(script);
    EXPECT_EQ(library_.recordCalls + library_.playbackCalls, 0);
}

// The title bar shows the caption whole: the box is at least as wide as the
// caption's text with room for the title bar's icon and its three buttons
// beside it, each at least a line of text wide.
bool WideEnoughForItsCaption(const QMessageBox* box) {
    const QFontMetrics metrics(box->font());
    return box->width() >= metrics.horizontalAdvance(box->windowTitle()) + 4 * metrics.height();
}

// A file that opens but holds no macro is named in the box, which is wide
// enough for its caption however short the text.
TEST_F(MainWindowTest, ANonMacroFileIsNamedInABoxWideEnoughForItsCaption) {
    library_.playbackResult = OLVANE_NOT_A_MACRO_FILE;
    const std::string expected = "\"" + macro_ + "\" is not an Olvane macro file.";
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                EnterName(macro_);
                Click(kIdPlayback);
            })
        .Then(
            "the file is named",
            [&] {
                return ShowsMessage(OlvaneDialog2::kErrorCaption, expected) &&
                       WideEnoughForItsCaption(OpenMessageBox());
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "idle", [&] { return OpenMessageBox() == nullptr && BackInTheMain(); },
            [&] { Main()->close(); });
    Run(script);
    EXPECT_EQ(library_.playbackCalls, 1);
    EXPECT_EQ(library_.lastFileName, macro_);
}

// Browse names a file to record into as well as one to play back: a name that
// does not exist yet is taken as it is typed, with no question asked.
TEST_F(MainWindowTest, BrowseCanNameANewFile) {
    const std::string fresh = temp_.File("new-recording.mac");
    const auto fileDialog = [] {
        const auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr && dialog->isVisible() && dialog->isActiveWindow() &&
               qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    };
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); }, [&] { Click(kIdBrowse); })
        .Then("the file dialog is open", fileDialog,
              [&] {
                  Type(fresh);
                  input_.Chord({XK_Return});
              })
        .Then(
            "the new name is in the box",
            [&] {
                return !fileDialog() && OpenMessageBox() == nullptr && BackInTheMain() &&
                       Main()->FileName() == QString::fromStdString(fresh);
            },
            [&] { Main()->close(); });
    Run(script);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(fresh)));
}

TEST_F(MainWindowTest, AMessageBoxWithoutTextStillShowsItsCaption) {
    for (const std::string text :
         {"", "x", "A longer text than the caption takes in its title bar."}) {
        SCOPED_TRACE(text);
        test::UiScript script;
        script.Then(
            "the box is shown",
            [] {
                const QMessageBox* box = OpenMessageBox();
                return box != nullptr && box->isVisible() && box->isActiveWindow() &&
                       WideEnoughForItsCaption(box);
            },
            [&] {
                if (text.empty()) {
                    EXPECT_TRUE(test::SaveScreenshot(static_cast<Window>(OpenMessageBox()->winId()),
                                                     "error-box-without-text", 8));
                }
                input_.Chord({XK_Return});
            });
        script.Start();
        ShowMessage(nullptr, text, OlvaneDialog2::kErrorCaption, false);
        EXPECT_TRUE(script.Done()) << "stuck at: " << script.Failure();
    }
}

TEST_F(MainWindowTest, ARecordingMinimisesShowsTheOverlayAndEndsWithFinishedRecording) {
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                EnterName("/tmp/olvane_new.mac");
                Click(kIdRecord);
            })
        .Then(
            "the session appearance", [&] { return InSessionAppearance(); },
            [&] {
                OverlayWindow* overlay = OpenWindow<OverlayWindow>();
                EXPECT_EQ(overlay->Label(OverlayWindow::kState)->text(),
                          QStringLiteral("Recording"));
                EXPECT_DOUBLE_EQ(overlay->Label(OverlayWindow::kTime)->font().pointSizeF(), 16.0);
                EXPECT_FALSE(overlay->Label(OverlayWindow::kProgress)->isVisible());
                EXPECT_FALSE(overlay->isActiveWindow());
                library_.Finish();  // the library ends the recording
            })
        .Then(
            "back to idle", [&] { return BackToIdle("Finished recording"); },
            [&] { input_.Chord({XK_Escape}); });
    Run(script);
    EXPECT_EQ(library_.recordCalls, 1);
    EXPECT_EQ(library_.lastFileName, "/tmp/olvane_new.mac");
}

TEST_F(MainWindowTest, APlaybackShowsItsProgressInTheOverlay) {
    storage_.stored.playback.repeatCount = 3;
    QWidget beneath;  // something for the translucent overlay to show through
    beneath.setWindowTitle(QStringLiteral("Another application"));
    auto* text = new QLabel(QStringLiteral("Another application's window"), &beneath);
    text->setGeometry(20, 20, 400, 40);
    beneath.setGeometry(input_.ScreenWidth() - 460, 0, 440, 260);
    beneath.show();
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                EnterName(macro_);
                Click(kIdPlayback);
            })
        .Then(
            "the session appearance", [&] { return InSessionAppearance(); },
            [&] {
                OverlayWindow* overlay = OpenWindow<OverlayWindow>();
                EXPECT_TRUE(overlay->Label(OverlayWindow::kProgress)->isVisible());
                EXPECT_DOUBLE_EQ(overlay->Label(OverlayWindow::kTime)->font().pointSizeF(), 12.0);
                library_.progress(1, 3, 5, 40);  // second pass, event 5 of 40
            })
        .Then(
            "the progress is shown",
            [&] {
                OverlayWindow* overlay = OpenWindow<OverlayWindow>();
                return overlay->Label(OverlayWindow::kProgress)->text() ==
                           QStringLiteral("Message 5 of 40\nIteration 2 of 4") &&
                       overlay->Label(OverlayWindow::kState)->text() ==
                           QStringLiteral("Playing back");
            },
            [&] {
                test::Spin(300);  // painted and composited
                EXPECT_TRUE(
                    test::SaveScreenshot(static_cast<Window>(OpenWindow<OverlayWindow>()->winId()),
                                         "overlay-playback", 40));
                library_.Finish();
            })
        .Then(
            "back to idle", [&] { return BackToIdle("Finished playback"); },
            [&] { Main()->close(); });
    Run(script);
    EXPECT_EQ(library_.playbackCalls, 1);
    EXPECT_EQ(library_.lastFileName, macro_);
    EXPECT_EQ(library_.lastOptions.repeatCount, 3u);
}

TEST_F(MainWindowTest, ARecordingThatCouldNotBeWrittenIsReported) {
    library_.outcome = 1;
    library_.recoveryPath = "/tmp/olvane-kept.mac";
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                EnterName("/tmp/olvane_unwritable.mac");
                Click(kIdRecord);
            })
        .Then(
            "the session appearance", [&] { return InSessionAppearance(); },
            [&] { library_.Finish(); })
        .Then(
            "the outcome is told",
            [] {
                const QMessageBox* box = OpenMessageBox();
                return box != nullptr && box->isActiveWindow() &&
                       box->windowTitle() == QStringLiteral("Olvane Error") &&
                       box->text().contains(QStringLiteral("/tmp/olvane-kept.mac"));
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "back to idle",
            [&] { return OpenMessageBox() == nullptr && BackToIdle("Finished recording"); },
            [&] { input_.Chord({XK_Escape}); });
    Run(script);
}

TEST_F(MainWindowTest, ClosingWhileRecordingEndsTheRecordingAndSavesTheName) {
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                EnterName("/tmp/olvane_closing.mac");
                Click(kIdRecord);
            })
        .Then(
            "the session appearance", [&] { return InSessionAppearance(); },
            [&] { Main()->close(); });  // the window's close command
    EXPECT_EQ(Run(script), kIdCancel);
    EXPECT_EQ(library_.endSessionsCalls, 1);
    EXPECT_EQ(storage_.saves.size(), 1u);
    EXPECT_EQ(storage_.stored.ui.lastFile, "/tmp/olvane_closing.mac");
}

TEST_F(MainWindowTest, OptionsAndAboutOpenFromTheirButtons) {
    test::UiScript script;
    script
        .Then(
            "the window is shown", [&] { return MainShown(); },
            [&] {
                EnterName(macro_);
                test::Spin(200);
                EXPECT_TRUE(
                    test::SaveScreenshot(static_cast<Window>(Main()->winId()), "main-window"));
                input_.Chord({XK_Alt_L, XK_o});  // the "&Options" mnemonic
            })
        .Then(
            "Options is open",
            [] {
                auto* options = OpenWindow<OptionsWindow>();
                return options != nullptr && options->isActiveWindow() &&
                       options->windowTitle() == QStringLiteral("Olvane Options");
            },
            [&] {
                test::Spin(200);
                EXPECT_TRUE(test::SaveScreenshot(
                    static_cast<Window>(OpenWindow<OptionsWindow>()->winId()), "options"));
                input_.Chord({XK_Escape});
            })
        .Then(
            "Options is closed",
            [&] { return OpenWindow<OptionsWindow>() == nullptr && BackInTheMain(); },
            [&] { Click(kIdAbout); })
        .Then(
            "About is open",
            [] {
                auto* about = OpenWindow<AboutWindow>();
                return about != nullptr && about->isActiveWindow() &&
                       about->windowTitle() == QStringLiteral("About Olvane") &&
                       about->LinksText().contains(QStringLiteral("Olvane"));
            },
            [&] {
                test::Spin(200);
                EXPECT_TRUE(test::SaveScreenshot(
                    static_cast<Window>(OpenWindow<AboutWindow>()->winId()), "about"));
                input_.Chord({XK_Return});
            })
        .Then(
            "About is closed",
            [&] { return OpenWindow<AboutWindow>() == nullptr && BackInTheMain(); },
            [&] { Main()->close(); });
    EXPECT_EQ(Run(script), kIdCancel);
    EXPECT_EQ(storage_.saves.size(), 1u);  // closing the window saves the name
    EXPECT_EQ(storage_.stored.ui.lastFile, macro_);
}

}  // namespace
}  // namespace olvane
