#include "VirtualKeys.h"

#include <gtest/gtest.h>

#include <Qt>
#include <string>

namespace olvane {
namespace {

struct KeyCase {
    int qtKey;
    bool keypad;
    std::uint8_t virtualKey;
};

class VirtualKeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeysTest, MapsQtKeyToVirtualKey) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.virtualKey);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VirtualKeysTest,
    testing::Values(KeyCase{Qt::Key_A, false, 0x41}, KeyCase{Qt::Key_Z, false, 0x5A},
                    KeyCase{Qt::Key_0, false, 0x30}, KeyCase{Qt::Key_9, false, 0x39},
                    KeyCase{Qt::Key_F1, false, 0x70}, KeyCase{Qt::Key_F4, false, 0x73},
                    KeyCase{Qt::Key_F5, false, 0x74}, KeyCase{Qt::Key_F9, false, 0x78},
                    KeyCase{Qt::Key_F12, false, 0x7B}, KeyCase{Qt::Key_F24, false, 0x87},
                    KeyCase{Qt::Key_F25, false, 0}, KeyCase{Qt::Key_Pause, false, 0x13},
                    KeyCase{Qt::Key_Space, false, 0x20}, KeyCase{Qt::Key_Return, false, 0x0D},
                    KeyCase{Qt::Key_Enter, true, 0x0D}, KeyCase{Qt::Key_Home, false, 0x24},
                    KeyCase{Qt::Key_Left, false, 0x25}, KeyCase{Qt::Key_Down, false, 0x28},
                    KeyCase{Qt::Key_Insert, false, 0x2D}, KeyCase{Qt::Key_Delete, false, 0x2E},
                    KeyCase{Qt::Key_Print, false, 0x2C}, KeyCase{Qt::Key_Menu, false, 0x5D},
                    // Shifted symbols of a US layout give the key that carries them.
                    KeyCase{Qt::Key_Exclam, false, 0x31}, KeyCase{Qt::Key_ParenRight, false, 0x30},
                    KeyCase{Qt::Key_Minus, false, 0xBD}, KeyCase{Qt::Key_Underscore, false, 0xBD},
                    KeyCase{Qt::Key_Semicolon, false, 0xBA}, KeyCase{Qt::Key_Slash, false, 0xBF},
                    KeyCase{Qt::Key_AsciiTilde, false, 0xC0}, KeyCase{Qt::Key_Bar, false, 0xDC},
                    // The numeric keypad has codes of its own.
                    KeyCase{Qt::Key_0, true, 0x60}, KeyCase{Qt::Key_7, true, 0x67},
                    KeyCase{Qt::Key_Asterisk, true, 0x6A}, KeyCase{Qt::Key_Plus, true, 0x6B},
                    KeyCase{Qt::Key_Minus, true, 0x6D}, KeyCase{Qt::Key_Slash, true, 0x6F},
                    // Keys that cannot be hot keys.
                    KeyCase{Qt::Key_Shift, false, 0}, KeyCase{Qt::Key_unknown, false, 0},
                    KeyCase{Qt::Key_Adiaeresis, false, 0}),
    [](const testing::TestParamInfo<KeyCase>& param) {
        return "Qt" + std::to_string(param.param.qtKey) + (param.param.keypad ? "Keypad" : "");
    });

TEST(VirtualKeysRoundTrip, EveryMappedCodeShowsAsAKeyThatMapsBack) {
    int mapped = 0;
    for (int code = 1; code < 256; ++code) {
        bool keypad = false;
        const int qtKey = QtKeyFromVirtualKey(static_cast<std::uint8_t>(code), keypad);
        if (qtKey == 0) {
            continue;
        }
        ++mapped;
        EXPECT_EQ(VirtualKeyFromQtKey(qtKey, keypad), code) << "code " << code;
    }
    // Letters, digits, 24 function keys and the keypad digits at the very least.
    EXPECT_GE(mapped, 26 + 10 + 24 + 10);
}

TEST(VirtualKeysRoundTrip, CodesWithoutAKeyShowAsNone) {
    bool keypad = true;
    EXPECT_EQ(QtKeyFromVirtualKey(0, keypad), 0);
    EXPECT_FALSE(keypad);
    EXPECT_EQ(QtKeyFromVirtualKey(0xFF, keypad), 0);
}

}  // namespace
}  // namespace olvane
