#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <functional>

#include "HotkeyEdit.h"

namespace olvane {

// The Options dialog's window (template 108). Controls are reached by their
// template ids; clicks are reported, and OK and Cancel are left to the caller.
class OptionsWindow : public QDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kRecordedSpeed = 1022;
    static constexpr int kOwnSpeed = 1023;
    static constexpr int kInterval = 1024;
    static constexpr int kAddToRecordedTime = 1025;
    static constexpr int kRepeatCount = 1028;
    static constexpr int kRepeat = 1029;
    static constexpr int kIgnoreMouse = 1030;
    static constexpr int kRecordHotkey = 1038;
    static constexpr int kPlaybackHotkey = 1039;
    static constexpr int kCloseAfterPlayback = 1040;
    static constexpr int kRelativeMouse = 1041;

    explicit OptionsWindow(QWidget* owner);

    // A button, check box or radio button was clicked (its id); OK included.
    std::function<void(int)> onClicked;
    // Cancel, Escape or the close box; nothing is saved.
    std::function<void()> onCancel;

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    void SetEnabled(int id, bool enabled);
    QString Text(int id) const;
    void SetText(int id, const QString& text);
    // Hot-key controls: low byte the virtual key, high byte HotkeyEdit's modifiers.
    std::uint16_t Hotkey(int id) const;
    void SetHotkey(int id, std::uint16_t value);
    QWidget* Control(int id);

    void EndDialog(int result);

protected:
    void reject() override;

private:
    QAbstractButton* Button(int id) const;
    QLineEdit* Edit(int id) const;

    QPushButton ok_;
    QPushButton cancel_;
    QRadioButton recordedSpeed_;
    QRadioButton ownSpeed_;
    QLabel intervalLabel_;
    QLineEdit interval_;
    QCheckBox addToRecordedTime_;
    QLineEdit repeatCount_;
    QCheckBox repeat_;
    QLabel timesLabel_;
    QCheckBox ignoreMouse_;
    QGroupBox recordingGroup_;
    QGroupBox playbackGroup_;
    HotkeyEdit recordHotkey_;
    QLabel recordLabel_;
    QGroupBox hotkeysGroup_;
    HotkeyEdit playbackHotkey_;
    QLabel playbackLabel_;
    QCheckBox closeAfterPlayback_;
    QCheckBox relativeMouse_;
    bool ending_ = false;
};

}  // namespace olvane
