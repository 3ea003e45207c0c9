#include "VirtualKeys.h"

#include <Qt>
#include <array>

namespace olvane {
namespace {

struct KeyPair {
    int qtKey;
    std::uint8_t virtualKey;
};

// Keys whose codes differ; letters, digits and function keys are ranges below.
// Where several Qt keys give one code, the first is the one shown.
constexpr std::array kKeys{
    KeyPair{Qt::Key_Backspace, 0x08},
    KeyPair{Qt::Key_Tab, 0x09},
    KeyPair{Qt::Key_Backtab, 0x09},
    KeyPair{Qt::Key_Clear, 0x0C},
    KeyPair{Qt::Key_Return, 0x0D},
    KeyPair{Qt::Key_Enter, 0x0D},
    KeyPair{Qt::Key_Pause, 0x13},
    KeyPair{Qt::Key_CapsLock, 0x14},
    KeyPair{Qt::Key_Escape, 0x1B},
    KeyPair{Qt::Key_Space, 0x20},
    KeyPair{Qt::Key_PageUp, 0x21},
    KeyPair{Qt::Key_PageDown, 0x22},
    KeyPair{Qt::Key_End, 0x23},
    KeyPair{Qt::Key_Home, 0x24},
    KeyPair{Qt::Key_Left, 0x25},
    KeyPair{Qt::Key_Up, 0x26},
    KeyPair{Qt::Key_Right, 0x27},
    KeyPair{Qt::Key_Down, 0x28},
    KeyPair{Qt::Key_Select, 0x29},
    KeyPair{Qt::Key_Printer, 0x2A},
    KeyPair{Qt::Key_Execute, 0x2B},
    KeyPair{Qt::Key_Print, 0x2C},
    KeyPair{Qt::Key_SysReq, 0x2C},
    KeyPair{Qt::Key_Insert, 0x2D},
    KeyPair{Qt::Key_Delete, 0x2E},
    KeyPair{Qt::Key_Help, 0x2F},
    KeyPair{Qt::Key_Super_L, 0x5B},
    KeyPair{Qt::Key_Super_R, 0x5C},
    KeyPair{Qt::Key_Menu, 0x5D},
    KeyPair{Qt::Key_Sleep, 0x5F},
    KeyPair{Qt::Key_NumLock, 0x90},
    KeyPair{Qt::Key_ScrollLock, 0x91},
    KeyPair{Qt::Key_Back, 0xA6},
    KeyPair{Qt::Key_Forward, 0xA7},
    KeyPair{Qt::Key_Refresh, 0xA8},
    KeyPair{Qt::Key_Stop, 0xA9},
    KeyPair{Qt::Key_Search, 0xAA},
    KeyPair{Qt::Key_Favorites, 0xAB},
    KeyPair{Qt::Key_HomePage, 0xAC},
    KeyPair{Qt::Key_VolumeMute, 0xAD},
    KeyPair{Qt::Key_VolumeDown, 0xAE},
    KeyPair{Qt::Key_VolumeUp, 0xAF},
    KeyPair{Qt::Key_MediaNext, 0xB0},
    KeyPair{Qt::Key_MediaPrevious, 0xB1},
    KeyPair{Qt::Key_MediaStop, 0xB2},
    KeyPair{Qt::Key_MediaTogglePlayPause, 0xB3},
    KeyPair{Qt::Key_MediaPlay, 0xB3},
    KeyPair{Qt::Key_LaunchMail, 0xB4},
    KeyPair{Qt::Key_Semicolon, 0xBA},
    KeyPair{Qt::Key_Colon, 0xBA},
    KeyPair{Qt::Key_Equal, 0xBB},
    KeyPair{Qt::Key_Plus, 0xBB},
    KeyPair{Qt::Key_Comma, 0xBC},
    KeyPair{Qt::Key_Less, 0xBC},
    KeyPair{Qt::Key_Minus, 0xBD},
    KeyPair{Qt::Key_Underscore, 0xBD},
    KeyPair{Qt::Key_Period, 0xBE},
    KeyPair{Qt::Key_Greater, 0xBE},
    KeyPair{Qt::Key_Slash, 0xBF},
    KeyPair{Qt::Key_Question, 0xBF},
    KeyPair{Qt::Key_QuoteLeft, 0xC0},
    KeyPair{Qt::Key_AsciiTilde, 0xC0},
    KeyPair{Qt::Key_BracketLeft, 0xDB},
    KeyPair{Qt::Key_BraceLeft, 0xDB},
    KeyPair{Qt::Key_Backslash, 0xDC},
    KeyPair{Qt::Key_Bar, 0xDC},
    KeyPair{Qt::Key_BracketRight, 0xDD},
    KeyPair{Qt::Key_BraceRight, 0xDD},
    KeyPair{Qt::Key_Apostrophe, 0xDE},
    KeyPair{Qt::Key_QuoteDbl, 0xDE},
    // The shifted digits of a US layout.
    KeyPair{Qt::Key_ParenRight, 0x30},
    KeyPair{Qt::Key_Exclam, 0x31},
    KeyPair{Qt::Key_At, 0x32},
    KeyPair{Qt::Key_NumberSign, 0x33},
    KeyPair{Qt::Key_Dollar, 0x34},
    KeyPair{Qt::Key_Percent, 0x35},
    KeyPair{Qt::Key_AsciiCircum, 0x36},
    KeyPair{Qt::Key_Ampersand, 0x37},
    KeyPair{Qt::Key_Asterisk, 0x38},
    KeyPair{Qt::Key_ParenLeft, 0x39},
};

// The numeric keypad's keys that are not digits.
constexpr std::array kKeypadKeys{
    KeyPair{Qt::Key_Asterisk, 0x6A}, KeyPair{Qt::Key_Plus, 0x6B},  KeyPair{Qt::Key_Minus, 0x6D},
    KeyPair{Qt::Key_Period, 0x6E},   KeyPair{Qt::Key_Comma, 0x6E}, KeyPair{Qt::Key_Slash, 0x6F},
};

constexpr std::uint8_t kVkNumpad0 = 0x60;
constexpr std::uint8_t kVkF1 = 0x70;
constexpr int kFunctionKeys = 24;

}  // namespace

std::uint8_t VirtualKeyFromQtKey(int qtKey, bool keypad) {
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
            return static_cast<std::uint8_t>(kVkNumpad0 + (qtKey - Qt::Key_0));
        }
        for (const KeyPair& pair : kKeypadKeys) {
            if (pair.qtKey == qtKey) {
                return pair.virtualKey;
            }
        }
        // Keypad Enter and the keypad's arrows and Home/End map as the main keys do.
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return static_cast<std::uint8_t>(qtKey);  // both use the ASCII codes
    }
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
        return static_cast<std::uint8_t>(kVkF1 + (qtKey - Qt::Key_F1));
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.qtKey == qtKey) {
            return pair.virtualKey;
        }
    }
    return 0;
}

int QtKeyFromVirtualKey(std::uint8_t virtualKey, bool& keypad) {
    keypad = false;
    if ((virtualKey >= 0x30 && virtualKey <= 0x39) || (virtualKey >= 0x41 && virtualKey <= 0x5A)) {
        return virtualKey;
    }
    if (virtualKey >= kVkF1 && virtualKey < kVkF1 + kFunctionKeys) {
        return Qt::Key_F1 + (virtualKey - kVkF1);
    }
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad0 + 9) {
        keypad = true;
        return Qt::Key_0 + (virtualKey - kVkNumpad0);
    }
    for (const KeyPair& pair : kKeypadKeys) {
        if (pair.virtualKey == virtualKey) {
            keypad = true;
            return pair.qtKey;
        }
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.virtualKey == virtualKey) {
            return pair.qtKey;
        }
    }
    return 0;
}

}  // namespace olvane
