#pragma once

#include <QLineEdit>
#include <cstdint>

namespace olvane {

// A key-capture box for one hot key: the user presses a key, optionally with
// Shift, Control and Alt, and the box shows and keeps the combination.
// Backspace or Delete alone empties it; Tab, Enter and Escape alone keep
// their dialog meaning. A combination with the Super key is refused.
class HotkeyEdit : public QLineEdit {
public:
    // The hot-key control's encoding of the modifiers.
    static constexpr std::uint8_t kShift = 1;
    static constexpr std::uint8_t kControl = 2;
    static constexpr std::uint8_t kAlt = 4;

    // Shown while the Super (Windows) key is held: the stored value cannot
    // hold it, so no combination with it is taken.
    static constexpr const char* kSuperRefusal = "Super key not allowed";

    explicit HotkeyEdit(QWidget* parent = nullptr);

    // Low byte the virtual-key code, high byte the modifiers above; 0 is empty.
    std::uint16_t Value() const { return value_; }
    void SetValue(std::uint16_t value);

    // The text shown for a value, e.g. "Ctrl+Shift+F4"; empty for 0.
    static QString TextOf(std::uint16_t value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowPending(Qt::KeyboardModifiers modifiers);

    std::uint16_t value_ = 0;
};

}  // namespace olvane
