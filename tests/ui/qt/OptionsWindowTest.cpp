// The Options dialog in a real window, driven by real keystrokes and clicks:
// what it shows, what it refuses and what it saves.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <memory>

#include "FakeServices.h"
#include "OptionsDialog.h"
#include "OptionsWindow.h"
#include "QtOptionsView.h"
#include "Resources.h"
#include "UiScript.h"
#include "support/TestClient.h"

namespace olvane {
namespace {

using test::CentreOf;
using test::OpenMessageBox;

OptionsWindow* OpenOptions() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<OptionsWindow*>(widget);
            window != nullptr && window->isVisible() && window->isActiveWindow()) {
            return window;
        }
    }
    return nullptr;
}

class OptionsWindowTest : public testing::Test {
protected:
    // Runs the dialog while script drives it; the dialog's result.
    int Run(test::UiScript& script) {
        OptionsDialog dialog(std::make_unique<QtOptionsView>(nullptr), storage_);
        script.OnFailure([&dialog] { dialog.View().EndDialog(kIdCancel); });
        script.Start();
        const int result = dialog.DoModal();
        EXPECT_TRUE(script.Done()) << "stuck at: " << script.Failure();
        return result;
    }

    QWidget* Control(int id) { return OpenOptions()->Control(id); }
    void Click(int id) {
        const QPoint centre = CentreOf(Control(id));
        input_.ClickAt(centre.x(), centre.y());
    }
    // Clicks into an edit box and replaces its text by typing.
    void Retype(int id, const std::string& text) {
        Click(id);
        input_.Chord({XK_Control_L, XK_a});
        input_.Chord({XK_BackSpace});
        input_.Type(text);
    }
    bool ShowsText(int id, const std::string& text) {
        auto* edit = qobject_cast<QLineEdit*>(Control(id));
        return edit != nullptr && edit->text() == QString::fromStdString(text);
    }

    x11::test::TestClient input_{nullptr, x11::test::kHandPaceMs};
    test::FakeOptionsStorage storage_;
};

// A message box with this caption and text is open and has the error icon.
bool ShowsError(const char* caption, const char* text) {
    const QMessageBox* box = OpenMessageBox();
    return box != nullptr && box->isActiveWindow() &&
           box->windowTitle() == QString::fromUtf8(caption) &&
           box->text() ==
               QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) &&
           box->icon() == QMessageBox::Critical;
}

class InvalidRepetitions : public OptionsWindowTest,
                           public testing::WithParamInterface<std::string> {};

TEST_P(InvalidRepetitions, AreRefusedWithTheRepetitionsMessage) {
    storage_.stored.playback.repeatCount = 0;  // the box starts cleared and disabled
    test::UiScript script;
    script
        .Then(
            "the dialog opens", [] { return OpenOptions() != nullptr; },
            [&] { Click(kIdRepeatPlayback); })
        .Then(
            "the repetitions box is enabled", [&] { return Control(kIdRepeatCount)->isEnabled(); },
            [&] {
                Retype(kIdRepeatCount, GetParam());
                input_.Chord({XK_Return});  // Enter is OK
            })
        .Then(
            "the repetitions message",
            [] {
                return ShowsError(OptionsDialog::kInputErrorCaption, OptionsDialog::kRepeatMessage);
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "the dialog is still open",
            [] { return OpenMessageBox() == nullptr && OpenOptions() != nullptr; },
            [&] { input_.Chord({XK_Escape}); });
    EXPECT_EQ(Run(script), kIdCancel);
    EXPECT_EQ(storage_.saves.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidRepetitions, testing::Values("0", "-2", "", "abc"));

// A hot key that cannot be stored, typed into its box: OK refuses it with an
// input error, the dialog stays open and nothing is saved. A plain letter
// would take that letter from all typing; the record hot key's combination
// would be given by the system to one of them only.
TEST_F(OptionsWindowTest, HotKeysThatCannotBeStoredAreRefused) {
    struct Case {
        const char* name;
        int box;
        std::initializer_list<unsigned long> keys;
        std::uint16_t value;  // what the box then holds
        const char* refusal;  // how the message begins
    };
    const Case cases[] = {
        {"a letter alone", kIdRecordHotkey, {XK_a}, 'A', "The record hot key A would take"},
        {"the record hot key's combination",
         kIdPlaybackHotkey,
         {XK_Control_L, XK_Shift_L, XK_F4},
         static_cast<std::uint16_t>((kHotkeyfControl | kHotkeyfShift) << 8 | 0x73),
         "The record and playback hot keys are both Control+Shift+F4. Please choose another "
         "combination for one of them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage_.saves.clear();
        test::UiScript script;
        script
            .Then(
                "the dialog opens", [] { return OpenOptions() != nullptr; },
                [&] {
                    Click(c.box);
                    input_.Chord(c.keys);
                })
            .Then(
                "the box holds the keys", [&] { return OpenOptions()->Hotkey(c.box) == c.value; },
                [&] { Click(OptionsWindow::kOk); })
            .Then(
                "the refusal names the keys",
                [&] {
                    const QMessageBox* box = OpenMessageBox();
                    return box != nullptr && box->isActiveWindow() &&
                           box->windowTitle() ==
                               QString::fromUtf8(OptionsDialog::kInputErrorCaption) &&
                           box->text().startsWith(QString::fromUtf8(c.refusal)) &&
                           box->icon() == QMessageBox::Critical;
                },
                [&] { input_.Chord({XK_Return}); })
            .Then(
                "the dialog is still open",
                [] { return OpenMessageBox() == nullptr && OpenOptions() != nullptr; },
                [&] { input_.Chord({XK_Escape}); });
        EXPECT_EQ(Run(script), kIdCancel);
        EXPECT_EQ(storage_.saves.size(), 0u);
    }
}

TEST_F(OptionsWindowTest, OwnSpeedWithoutANumberGivesTheIntervalMessage) {
    test::UiScript script;
    script
        .Then(
            "the dialog opens", [] { return OpenOptions() != nullptr; },
            [&] { Click(kIdOwnSpeed); })
        .Then(
            "the interval box is enabled", [&] { return Control(kIdInterval)->isEnabled(); },
            [&] {
                Retype(kIdInterval, "");
                Click(OptionsWindow::kOk);
            })
        .Then(
            "the interval message",
            [] {
                return ShowsError(OptionsDialog::kInputErrorCaption,
                                  OptionsDialog::kIntervalMessage);
            },
            [&] { input_.Chord({XK_Return}); })
        .Then(
            "back in the dialog", [] { return OpenOptions() != nullptr; },
            [&] { Click(OptionsWindow::kCancel); });
    EXPECT_EQ(Run(script), kIdCancel);
    EXPECT_EQ(storage_.saves.size(), 0u);
}

TEST_F(OptionsWindowTest, SavesWhatWasEnteredWithTheLastFileUnchanged) {
    storage_.stored.ui.lastFile = "/home/user/kept.mac";
    test::UiScript script;
    script
        .Then(
            "the dialog opens with the stored values",
            [&] {
                return OpenOptions() != nullptr && ShowsText(kIdRepeatCount, "0") &&
                       !Control(kIdRepeatCount)->isEnabled() &&
                       OpenOptions()->IsChecked(kIdRecordedSpeed) &&
                       !Control(kIdInterval)->isEnabled() &&
                       OpenOptions()->Hotkey(kIdRecordHotkey) == 0x0373 &&
                       OpenOptions()->Hotkey(kIdPlaybackHotkey) == 0x0374;
            },
            [&] {
                Click(kIdRepeatPlayback);
                Retype(kIdRepeatCount, "3");
                Click(kIdOwnSpeed);
                Retype(kIdInterval, "-50");
                Click(kIdAddToRecordedTime);
                Click(kIdIgnoreMouse);
                Click(kIdRecordHotkey);
                input_.Chord({XK_Alt_L, XK_F9});
                Click(kIdPlaybackHotkey);
                input_.Chord({XK_Shift_L, XK_F9});
                Click(kIdCloseAfterPlayback);
                Click(kIdRelativeMouse);
            })
        .Then(
            "the keys are taken",
            [&] {
                return OpenOptions()->Hotkey(kIdRecordHotkey) == 0x0478 &&
                       OpenOptions()->Hotkey(kIdPlaybackHotkey) == 0x0178 &&
                       OpenOptions()->IsChecked(kIdCloseAfterPlayback) &&
                       OpenOptions()->IsChecked(kIdRelativeMouse);
            },
            [&] { Click(OptionsWindow::kOk); });
    EXPECT_EQ(Run(script), kIdOk);
    ASSERT_EQ(storage_.saves.size(), 1u);
    EXPECT_EQ(storage_.stored.playback.repeatCount, 3u);
    EXPECT_FALSE(storage_.stored.playback.atRecordedSpeed);
    EXPECT_EQ(storage_.stored.playback.intervalMs, 4294967246u);
    EXPECT_TRUE(storage_.stored.playback.addToRecordedTime);
    EXPECT_TRUE(storage_.stored.ignoreMouse);
    EXPECT_EQ(storage_.stored.ui.recordHotkey.modifiers, kModAlt);
    EXPECT_EQ(storage_.stored.ui.recordHotkey.virtualKey, 0x78);
    EXPECT_EQ(storage_.stored.ui.playbackHotkey.modifiers, kModShift);
    EXPECT_EQ(storage_.stored.ui.playbackHotkey.virtualKey, 0x78);
    EXPECT_TRUE(storage_.stored.ui.closeAfterPlayback);
    EXPECT_EQ(storage_.stored.ui.lastFile, "/home/user/kept.mac");
    ASSERT_EQ(storage_.recordingSaves.size(), 1u);
    EXPECT_TRUE(storage_.stored.recording.relativeMouse);
}

// The check box of the relative mouse: its text, where the grown template puts
// it (the first controls where they were), and the stored setting it shows.
TEST_F(OptionsWindowTest, TheRelativeMouseBoxShowsTheStoredSetting) {
    storage_.stored.recording.relativeMouse = true;
    test::UiScript script;
    script.Then(
        "the box is there, checked",
        [&] {
            if (OpenOptions() == nullptr) {
                return false;
            }
            auto* box = qobject_cast<QCheckBox*>(Control(kIdRelativeMouse));
            auto* ignore = qobject_cast<QCheckBox*>(Control(kIdIgnoreMouse));
            return box != nullptr && ignore != nullptr &&
                   box->text() == "Record mouse movement as relative motion (games)" &&
                   box->isChecked() && box->geometry().left() == ignore->geometry().left() &&
                   box->geometry().top() > Control(kIdOk)->geometry().bottom() &&
                   OpenOptions()->rect().contains(box->geometry());
        },
        [&] { Click(kIdRelativeMouse); });
    script.Then(
        "a click clears it", [&] { return !OpenOptions()->IsChecked(kIdRelativeMouse); },
        [&] { Click(OptionsWindow::kOk); });
    EXPECT_EQ(Run(script), kIdOk);
    ASSERT_EQ(storage_.recordingSaves.size(), 1u);
    EXPECT_FALSE(storage_.stored.recording.relativeMouse);
}

TEST_F(OptionsWindowTest, ShowsANegativeIntervalAgainAndKeepsTheLoadedAddFlag) {
    storage_.stored.playback.atRecordedSpeed = false;
    storage_.stored.playback.intervalMs = 4294967246u;
    storage_.stored.playback.addToRecordedTime = true;
    storage_.stored.playback.repeatCount = 2;
    test::UiScript script;
    script
        .Then(
            "the dialog shows -50 and 2",
            [&] {
                return OpenOptions() != nullptr && ShowsText(kIdInterval, "-50") &&
                       ShowsText(kIdRepeatCount, "2") && Control(kIdRepeatCount)->isEnabled() &&
                       OpenOptions()->IsChecked(kIdOwnSpeed) &&
                       !OpenOptions()->IsChecked(kIdRecordedSpeed);
            },
            [&] {
                // Own speed's flag is changed, then recorded speed chosen: the
                // flag that is saved is the one loaded.
                Click(kIdAddToRecordedTime);
                Click(kIdRecordedSpeed);
            })
        .Then(
            "recorded speed is chosen and the own-speed boxes disabled",
            [&] {
                return OpenOptions()->IsChecked(kIdRecordedSpeed) &&
                       !OpenOptions()->IsChecked(kIdOwnSpeed) &&
                       !Control(kIdInterval)->isEnabled() &&
                       !Control(kIdAddToRecordedTime)->isEnabled();
            },
            [&] { input_.Chord({XK_Return}); });
    EXPECT_EQ(Run(script), kIdOk);
    EXPECT_TRUE(storage_.stored.playback.atRecordedSpeed);
    EXPECT_EQ(storage_.stored.playback.intervalMs, 0u);
    EXPECT_TRUE(storage_.stored.playback.addToRecordedTime);
    EXPECT_EQ(storage_.stored.playback.repeatCount, 2u);
}

TEST_F(OptionsWindowTest, CancelAfterEditsSavesNothing) {
    test::UiScript script;
    script
        .Then(
            "the dialog opens", [] { return OpenOptions() != nullptr; },
            [&] {
                Click(kIdIgnoreMouse);
                Click(kIdRepeatPlayback);
            })
        .Then(
            "the edits are shown", [&] { return OpenOptions()->IsChecked(kIdIgnoreMouse); },
            [&] { input_.Chord({XK_Escape}); });
    EXPECT_EQ(Run(script), kIdCancel);
    EXPECT_EQ(storage_.saves.size(), 0u);
}

}  // namespace
}  // namespace olvane
