#include "HotkeyEdit.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "VirtualKeys.h"

namespace olvane {
namespace {

std::uint8_t ModifierBits(Qt::KeyboardModifiers modifiers) {
    std::uint8_t bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= HotkeyEdit::kShift;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= HotkeyEdit::kControl;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= HotkeyEdit::kAlt;
    }
    return bits;
}

QString ModifierText(std::uint8_t bits) {
    QString text;
    if (bits & HotkeyEdit::kControl) {
        text += QStringLiteral("Ctrl+");
    }
    if (bits & HotkeyEdit::kShift) {
        text += QStringLiteral("Shift+");
    }
    if (bits & HotkeyEdit::kAlt) {
        text += QStringLiteral("Alt+");
    }
    return text;
}

bool IsSuperKey(int key) {
    return key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           IsSuperKey(key) || key == Qt::Key_AltGr || key == Qt::Key_unknown;
}

}  // namespace

HotkeyEdit::HotkeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);  // keys are captured, never typed
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetValue(0);
}

void HotkeyEdit::SetValue(std::uint16_t value) {
    value_ = value;
    setText(value == 0 ? QStringLiteral("None") : TextOf(value));
}

QString HotkeyEdit::TextOf(std::uint16_t value) {
    if (value == 0) {
        return {};
    }
    const auto virtualKey = static_cast<std::uint8_t>(value & 0xFF);
    const auto bits = static_cast<std::uint8_t>(value >> 8);
    bool keypad = false;
    const int qtKey = QtKeyFromVirtualKey(virtualKey, keypad);
    QString keyText;
    if (qtKey != 0) {
        keyText = QKeySequence(qtKey).toString(QKeySequence::PortableText);
        if (keypad) {
            keyText = QStringLiteral("Num ") + keyText;
        }
    } else if (virtualKey != 0) {
        keyText = QStringLiteral("Key 0x%1").arg(virtualKey, 2, 16, QLatin1Char('0'));
    }
    return ModifierText(bits) + keyText;
}

bool HotkeyEdit::event(QEvent* event) {
    // Take every combination before the dialog's shortcuts and mnemonics do.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool dialogKey = key->modifiers() == Qt::NoModifier &&
                               (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                                key->key() == Qt::Key_Enter);
        if (!dialogKey) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotkeyEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plain = (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Tab || key == Qt::Key_Escape || key == Qt::Key_Return ||
                  key == Qt::Key_Enter)) {
        event->ignore();  // the dialog's own keys
        return;
    }
    if (key == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        SetValue(0);
        return;
    }
    if (IsSuperKey(key) || (modifiers & Qt::MetaModifier)) {
        // The stored value has no bit for it: taking the rest of the
        // combination would make a hot key the user did not press.
        setText(QString::fromLatin1(kSuperRefusal));
        return;
    }
    if (IsModifierKey(key)) {
        ShowPending(modifiers);
        return;
    }
    const std::uint8_t virtualKey = VirtualKeyFromQtKey(key, modifiers & Qt::KeypadModifier);
    if (virtualKey == 0) {
        return;  // a key that has no virtual-key code cannot be a hot key
    }
    SetValue(static_cast<std::uint16_t>(virtualKey | (ModifierBits(modifiers) << 8)));
}

void HotkeyEdit::keyReleaseEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        // A modifier let go without a key: back to the kept combination,
        // or to what is still held.
        Qt::KeyboardModifiers held = event->modifiers();
        if (IsSuperKey(event->key())) {
            held &= ~Qt::MetaModifier;
        } else if (held & Qt::MetaModifier) {
            return;  // Super still held: the refusal stays in view
        }
        if (ModifierBits(held) == 0) {
            SetValue(value_);
        } else {
            ShowPending(held);
        }
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void HotkeyEdit::focusOutEvent(QFocusEvent* event) {
    SetValue(value_);
    QLineEdit::focusOutEvent(event);
}

void HotkeyEdit::ShowPending(Qt::KeyboardModifiers modifiers) {
    const std::uint8_t bits = ModifierBits(modifiers);
    if (bits == 0) {
        SetValue(value_);
    } else {
        setText(ModifierText(bits));
    }
}

}  // namespace olvane
