// How hot keys are named to the user, and which keys type.
#include <gtest/gtest.h>

#include "HotkeyNames.h"

namespace olvane {
namespace {

TEST(HotkeyNames, NamesTheModifiersAndTheKey) {
    const struct {
        HotkeySpec hotkey;
        const char* name;
    } cases[] = {
        {{kModControl | kModShift, 0x73}, "Control+Shift+F4"},
        {{kModControl | kModShift, 0x74}, "Control+Shift+F5"},
        {{kModAlt, 'K'}, "Alt+K"},
        {{kModShift, 0x78}, "Shift+F9"},
        {{kModControl | kModAlt | kModShift, '7'}, "Control+Shift+Alt+7"},
        {{0, 0x13}, "Pause"},
        {{0, 0x87}, "F24"},
        {{kModControl, 0x24}, "Control+Home"},
        {{kModControl, 0x65}, "Control+Num 5"},
        {{kModAlt, 0xBC}, "Alt+,"},
        {{kModControl, 0xE5}, "Control+Key 0xE5"},
        {{kModControl, 0}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotkeyName(c.hotkey), c.name);
    }
}

TEST(HotkeyNames, TypingKeysAreTheOnesThatTypeOrMoveThroughText) {
    const std::uint16_t typing[] = {'A',  'Z',  '0',  '9',  0x20, 0x0D, 0x09,
                                    0x08, 0x60, 0x6B, 0xBA, 0xC0, 0xDE, 0xE2};
    for (const std::uint16_t key : typing) {
        EXPECT_TRUE(IsTypingKey(key)) << std::hex << key;
    }
    const std::uint16_t others[] = {0x70, 0x7B, 0x87, 0x13, 0x03, 0x1B, 0x2D, 0x2E,
                                    0x24, 0x21, 0x25, 0x91, 0x2C, 0x5D, 0};
    for (const std::uint16_t key : others) {
        EXPECT_FALSE(IsTypingKey(key)) << std::hex << key;
    }
}

}  // namespace
}  // namespace olvane
