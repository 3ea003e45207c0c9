#include "OptionsWindow.h"

#include "DialogUnits.h"

namespace olvane {

OptionsWindow::OptionsWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      ok_(QStringLiteral("OK"), this),
      cancel_(QStringLiteral("Cancel"), this),
      recordedSpeed_(QStringLiteral("Playback events at recorded speed"), this),
      ownSpeed_(QStringLiteral("Playback events at my own speed"), this),
      intervalLabel_(QStringLiteral("Time Interval"), this),
      interval_(this),
      addToRecordedTime_(QStringLiteral("Add to recorded time"), this),
      repeatCount_(this),
      repeat_(QStringLiteral("Repeat playback"), this),
      timesLabel_(QStringLiteral("times"), this),
      ignoreMouse_(QStringLiteral("Ignore mouse actions"), this),
      recordingGroup_(QStringLiteral("Recording Options"), this),
      playbackGroup_(QStringLiteral("Playback Options"), this),
      recordHotkey_(this),
      recordLabel_(QStringLiteral("Record"), this),
      hotkeysGroup_(QStringLiteral("Hotkeys"), this),
      playbackHotkey_(this),
      playbackLabel_(QStringLiteral("Playback"), this),
      closeAfterPlayback_(QStringLiteral("Shutdown after playback completes"), this),
      relativeMouse_(QStringLiteral("Record mouse movement as relative motion (games)"), this) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(QStringLiteral("Olvane Options"));
    const QFont font = DialogFont();
    setFont(font);
    const DialogUnits units(font);
    // The template grew below its first controls for the relative mouse.
    setFixedSize(units.Size(220, 232));

    struct Placement {
        QWidget* widget;
        int id;
        int x, y, width, height;
    };
    // Template order, which is also the Tab order.
    const Placement placements[] = {
        {&ok_, kOk, 30, 193, 50, 14},
        {&cancel_, kCancel, 84, 192, 50, 14},
        {&recordedSpeed_, kRecordedSpeed, 11, 85, 128, 10},
        {&ownSpeed_, kOwnSpeed, 11, 98, 124, 10},
        {&intervalLabel_, 0, 49, 115, 42, 8},
        {&interval_, kInterval, 96, 112, 40, 14},
        {&addToRecordedTime_, kAddToRecordedTime, 49, 129, 81, 10},
        {&repeatCount_, kRepeatCount, 81, 50, 40, 14},
        {&repeat_, kRepeat, 11, 53, 70, 10},
        {&timesLabel_, 0, 127, 55, 17, 8},
        {&ignoreMouse_, kIgnoreMouse, 11, 18, 83, 10},
        {&recordingGroup_, 0, 4, 4, 151, 29},
        {&playbackGroup_, 0, 3, 40, 151, 105},
        {&recordHotkey_, kRecordHotkey, 52, 157, 80, 14},
        {&recordLabel_, 0, 11, 162, 24, 8},
        {&hotkeysGroup_, 0, 3, 149, 151, 40},
        {&playbackHotkey_, kPlaybackHotkey, 52, 171, 80, 14},
        {&playbackLabel_, 0, 11, 175, 30, 8},
        {&closeAfterPlayback_, kCloseAfterPlayback, 11, 68, 129, 10},
        {&relativeMouse_, kRelativeMouse, 11, 214, 200, 10},
    };
    QWidget* previous = nullptr;
    for (const Placement& placement : placements) {
        placement.widget->setGeometry(
            units.Rect(placement.x, placement.y, placement.width, placement.height));
        if (placement.id != 0) {
            placement.widget->setObjectName(QString::number(placement.id));
        }
        if (placement.widget->focusPolicy() != Qt::NoFocus &&
            qobject_cast<QGroupBox*>(placement.widget) == nullptr) {
            if (previous != nullptr) {
                setTabOrder(previous, placement.widget);
            }
            previous = placement.widget;
        }
    }
    // Group boxes are frames drawn behind the controls they hold, the title
    // on the frame's top line as the templates lay them out.
    const QString groupStyle =
        QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: %2px; padding: 0 2px; }")
            .arg(units.baseHeight() / 2)
            .arg(units.X(2));
    for (QGroupBox* group : {&recordingGroup_, &playbackGroup_, &hotkeysGroup_}) {
        group->setStyleSheet(groupStyle);
        group->setFocusPolicy(Qt::NoFocus);
        group->lower();
    }
    // The speed buttons are one group without tab stops of their own. A click
    // checks the one clicked and clears the other, as auto radio buttons do;
    // setting one from code leaves the other as it is.
    for (QRadioButton* radio : {&recordedSpeed_, &ownSpeed_}) {
        radio->setAutoExclusive(false);
        radio->setFocusPolicy(Qt::ClickFocus);
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            recordedSpeed_.setChecked(radio == &recordedSpeed_);
            ownSpeed_.setChecked(radio == &ownSpeed_);
        });
    }

    ok_.setDefault(true);
    cancel_.setAutoDefault(false);

    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             &ok_, &recordedSpeed_, &ownSpeed_, &addToRecordedTime_, &repeat_, &ignoreMouse_,
             &closeAfterPlayback_, &relativeMouse_}) {
        const int id = button->objectName().toInt();
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (onClicked) {
                onClicked(id);
            }
        });
    }
    connect(&cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

QAbstractButton* OptionsWindow::Button(int id) const {
    return findChild<QAbstractButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QLineEdit* OptionsWindow::Edit(int id) const {
    return findChild<QLineEdit*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

bool OptionsWindow::IsChecked(int id) const {
    const QAbstractButton* button = Button(id);
    return button != nullptr && button->isChecked();
}

void OptionsWindow::SetChecked(int id, bool checked) {
    if (QAbstractButton* button = Button(id)) {
        button->setChecked(checked);
    }
}

void OptionsWindow::SetEnabled(int id, bool enabled) {
    if (QWidget* widget = Control(id)) {
        widget->setEnabled(enabled);
    }
}

QString OptionsWindow::Text(int id) const {
    const QLineEdit* edit = Edit(id);
    return edit != nullptr ? edit->text() : QString();
}

void OptionsWindow::SetText(int id, const QString& text) {
    if (QLineEdit* edit = Edit(id)) {
        edit->setText(text);
    }
}

std::uint16_t OptionsWindow::Hotkey(int id) const {
    if (id == kRecordHotkey) {
        return recordHotkey_.Value();
    }
    if (id == kPlaybackHotkey) {
        return playbackHotkey_.Value();
    }
    return 0;
}

void OptionsWindow::SetHotkey(int id, std::uint16_t value) {
    if (id == kRecordHotkey) {
        recordHotkey_.SetValue(value);
    } else if (id == kPlaybackHotkey) {
        playbackHotkey_.SetValue(value);
    }
}

QWidget* OptionsWindow::Control(int id) {
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void OptionsWindow::EndDialog(int result) {
    ending_ = true;
    done(result);
}

void OptionsWindow::reject() {
    if (ending_) {
        QDialog::reject();
        return;
    }
    if (onCancel) {
        onCancel();
    } else {
        EndDialog(QDialog::Rejected);
    }
}

}  // namespace olvane
