// Table tests of the key tables the library and the program share: scan codes
// of evdev codes and X keycodes, and the virtual-key codes of keysyms and
// positions.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <optional>
#include <set>
#include <utility>

#include "keys/KeyPositions.h"
#include "keys/ScanCodes.h"
#include "keys/VirtualKeys.h"
#include "keys/XKeycodes.h"

namespace olvane::x11 {
namespace {

using namespace keys;

struct ScanCase {
    unsigned xKeycode;
    std::uint8_t scan;
    bool extended;
    const char* key;
};

// X keycodes of the evdev keycode set, against the set-1 codes that Windows
// keyboard messages carry.
const ScanCase kScanCases[] = {
    {9, 0x01, false, "Escape"},
    {10, 0x02, false, "1"},
    {19, 0x0B, false, "0"},
    {22, 0x0E, false, "Backspace"},
    {24, 0x10, false, "Q"},
    {36, 0x1C, false, "Return"},
    {37, 0x1D, false, "left Control"},
    {38, 0x1E, false, "A"},
    {50, 0x2A, false, "left Shift"},
    {62, 0x36, false, "right Shift"},
    {64, 0x38, false, "left Alt"},
    {65, 0x39, false, "Space"},
    {67, 0x3B, false, "F1"},
    {77, 0x45, true, "Num Lock"},
    {79, 0x47, false, "keypad 7"},
    {94, 0x56, false, "102nd key"},
    {96, 0x58, false, "F12"},
    {104, 0x1C, true, "keypad Enter"},
    {105, 0x1D, true, "right Control"},
    {106, 0x35, true, "keypad /"},
    {107, 0x37, true, "Print"},
    {108, 0x38, true, "right Alt"},
    {110, 0x47, true, "Home"},
    {111, 0x48, true, "Up"},
    {113, 0x4B, true, "Left"},
    {116, 0x50, true, "Down"},
    {118, 0x52, true, "Insert"},
    {119, 0x53, true, "Delete"},
    {127, 0x45, false, "Pause"},
    {133, 0x5B, true, "left logo"},
    {135, 0x5D, true, "Menu"},
    {191, 0x64, false, "F13"},
};

TEST(ScanCodes, StandardKeysBothWays) {
    for (const ScanCase& row : kScanCases) {
        SCOPED_TRACE(row.key);
        const auto scan = ScanCodeOfXKeycode(row.xKeycode);
        ASSERT_TRUE(scan.has_value());
        EXPECT_EQ(scan->code, row.scan);
        EXPECT_EQ(scan->extended, row.extended);
        EXPECT_EQ(XKeycodeOfScanCode(ScanCode{row.scan, row.extended}), row.xKeycode);
    }
}

TEST(ScanCodes, EveryKnownCodeMapsBackToItsOwnKey) {
    std::set<std::pair<std::uint8_t, bool>> seen;
    for (unsigned evdev = 0; evdev < 256; ++evdev) {
        const auto scan = ScanCodeOfEvdev(evdev);
        if (!scan) {
            continue;
        }
        EXPECT_TRUE(seen.insert({scan->code, scan->extended}).second) << "evdev " << evdev;
        EXPECT_EQ(EvdevOfScanCode(*scan), evdev);
    }
    EXPECT_GT(seen.size(), 100u);
}

TEST(ScanCodes, UnknownCodesMapToNothing) {
    EXPECT_FALSE(ScanCodeOfXKeycode(0).has_value());
    EXPECT_FALSE(ScanCodeOfXKeycode(7).has_value());
    EXPECT_FALSE(ScanCodeOfEvdev(0).has_value());
    EXPECT_EQ(XKeycodeOfScanCode(ScanCode{0x00, false}), 0u);
    EXPECT_EQ(XKeycodeOfScanCode(ScanCode{0x1E, true}), 0u);
}

struct KeysymCase {
    std::uint32_t keysym;
    std::uint8_t vk;
};

const KeysymCase kKeysymCases[] = {
    {XK_a, 'A'},
    {XK_Z, 'Z'},
    {XK_0, '0'},
    {XK_9, '9'},
    {XK_F1, 0x70},
    {XK_F12, 0x7B},
    {XK_F24, 0x87},
    {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},
    {XK_Escape, 0x1B},
    {XK_space, 0x20},
    {XK_Pause, 0x13},
    {XK_Home, 0x24},
    {XK_KP_Home, 0x24},
    {XK_KP_7, 0x67},
    {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11},
    {XK_Alt_L, 0x12},
    {XK_ISO_Level3_Shift, 0x12},
    {XK_Super_L, 0x5B},
    {XK_Num_Lock, 0x90},
    {XK_semicolon, 0},
    {XK_adiaeresis, 0},
    {0, 0},
};

TEST(VirtualKeys, FromKeysyms) {
    for (const KeysymCase& row : kKeysymCases) {
        EXPECT_EQ(VkOfKeysym(row.keysym), row.vk) << std::hex << row.keysym;
    }
}

TEST(VirtualKeys, KeysWithoutTheirOwnKeysymTakeTheirUsPosition) {
    // A German keyboard's key right of L gives odiaeresis: the US key there is ';'.
    EXPECT_EQ(ChooseVk(XK_odiaeresis, ScanCode{0x27, false}), 0xBA);
    // A French keyboard's key at the US Q gives a: it is A, as on Windows.
    EXPECT_EQ(ChooseVk(XK_a, ScanCode{0x10, false}), 'A');
    EXPECT_EQ(VkOfScanCode(ScanCode{0x45, false}), 0x13);  // Pause
    EXPECT_EQ(VkOfScanCode(ScanCode{0x45, true}), 0x90);   // Num Lock
    EXPECT_EQ(VkOfScanCode(ScanCode{0x47, true}), 0x24);   // Home
    EXPECT_EQ(VkOfScanCode(ScanCode{0x47, false}), 0x67);  // keypad 7
    EXPECT_EQ(VkOfScanCode(ScanCode{0x00, false}), 0);
}

TEST(VirtualKeys, BackToKeysymsAndPositions) {
    EXPECT_EQ(KeysymOfVk('A'), static_cast<std::uint32_t>(XK_a));
    EXPECT_EQ(KeysymOfVk(0x73), static_cast<std::uint32_t>(XK_F4));
    EXPECT_EQ(KeysymOfVk(0x24), static_cast<std::uint32_t>(XK_Home));
    EXPECT_EQ(KeysymOfVk(kVkRControl), static_cast<std::uint32_t>(XK_Control_R));
    EXPECT_EQ(KeysymOfVk(0xBA), 0u);  // layout-dependent: played by position
    EXPECT_EQ(ScanCodeOfVk(0xBA), (ScanCode{0x27, false}));
    EXPECT_EQ(ScanCodeOfVk(0x24), (ScanCode{0x47, true}));
    EXPECT_EQ(ScanCodeOfVk(kVkRMenu), (ScanCode{0x38, true}));
    EXPECT_FALSE(ScanCodeOfVk(0xFF).has_value());
}

struct PlacedKeysymCase {
    std::uint32_t keysym;
    std::optional<ScanCode> scan;
};

// Keysyms that place a key whose keycode names none: the sides of the
// modifiers, AltGr as the right Alt. Others are left to their virtual key.
const PlacedKeysymCase kPlacedKeysymCases[] = {
    {XK_ISO_Level3_Shift, ScanCode{0x38, true}},
    {XK_Alt_R, ScanCode{0x38, true}},
    {XK_Meta_R, ScanCode{0x38, true}},
    {XK_Alt_L, ScanCode{0x38, false}},
    {XK_Meta_L, ScanCode{0x38, false}},
    {XK_Control_R, ScanCode{0x1D, true}},
    {XK_Control_L, ScanCode{0x1D, false}},
    {XK_Shift_R, ScanCode{0x36, false}},
    {XK_Shift_L, ScanCode{0x2A, false}},
    {XK_Mode_switch, std::nullopt},
    {XK_q, std::nullopt},
    {XK_Super_L, std::nullopt},
    {0, std::nullopt},
};

TEST(VirtualKeys, KeysymsThatPlaceAKey) {
    for (const PlacedKeysymCase& row : kPlacedKeysymCases) {
        EXPECT_EQ(ScanCodeOfKeysym(row.keysym), row.scan) << std::hex << row.keysym;
    }
}

TEST(VirtualKeys, SidesOfModifiers) {
    EXPECT_EQ(SidedVk(kVkShift, ScanCode{0x2A, false}), kVkLShift);
    EXPECT_EQ(SidedVk(kVkShift, ScanCode{0x36, false}), kVkRShift);
    EXPECT_EQ(SidedVk(kVkControl, ScanCode{0x1D, true}), kVkRControl);
    EXPECT_EQ(SidedVk(kVkMenu, ScanCode{0x38, false}), kVkLMenu);
    EXPECT_EQ(SidedVk('A', ScanCode{0x1E, false}), 0);
    EXPECT_EQ(GenericVk(kVkRMenu), kVkMenu);
    EXPECT_EQ(GenericVk('A'), 'A');
}

}  // namespace
}  // namespace olvane::x11
