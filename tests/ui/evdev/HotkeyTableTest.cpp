// The hot keys as key codes, without a kernel: which press fires which id,
// with exactly which modifiers, and what cannot be registered.

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <set>
#include <vector>

#include "HotkeySpec.h"
#include "HotkeyTable.h"

namespace olvane {
namespace {

constexpr std::uint16_t kControlShift = kModControl | kModShift;

TEST(HotkeyTable, APressFiresTheIdsOfItsKeyWithExactlyItsModifiers) {
    HotkeyTable table;
    ASSERT_TRUE(table.Add(1, kControlShift, 0x73));         // Control+Shift+F4
    ASSERT_TRUE(table.Add(2, kControlShift, 0x74));         // Control+Shift+F5
    ASSERT_TRUE(table.Add(3, 0, 0x13));                     // Pause
    ASSERT_TRUE(table.Add(4, kModControl | kModAlt, 'K'));  // a letter
    ASSERT_TRUE(table.Add(5, kModWin, '7'));                // the Windows key, a digit
    ASSERT_TRUE(table.Add(6, kModAlt | 0x4000, 0x65));      // keypad 5; MOD_NOREPEAT
    ASSERT_TRUE(table.Add(1, kModShift, 0x78));             // a second one for id 1: F9
    const struct {
        unsigned code;
        std::uint16_t modifiers;
        std::vector<int> fired;
    } cases[] = {
        {KEY_F4, kControlShift, {1}},
        {KEY_F5, kControlShift, {2}},
        {KEY_F4, kModControl, {}},
        {KEY_F4, kControlShift | kModAlt, {}},
        {KEY_F4, 0, {}},
        {KEY_F6, kControlShift, {}},
        {KEY_PAUSE, 0, {3}},
        {KEY_PAUSE, kModShift, {}},
        {KEY_K, kModControl | kModAlt, {4}},
        {KEY_7, kModWin, {5}},
        {KEY_KP5, kModAlt, {6}},
        {KEY_5, kModAlt, {}},
        {KEY_F9, kModShift, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", modifiers " << c.modifiers);
        EXPECT_EQ(table.Fired(c.code, c.modifiers), c.fired);
    }
}

TEST(HotkeyTable, WhatNoKeyHasOrAnotherIdHoldsIsRefused) {
    HotkeyTable table;
    EXPECT_FALSE(table.Add(1, kModControl, 0));      // no key chosen
    EXPECT_FALSE(table.Add(1, kModControl, 0x01));   // the left mouse button
    EXPECT_FALSE(table.Add(1, kModControl, 0x1FF));  // no virtual-key code
    ASSERT_TRUE(table.Add(1, kControlShift, 0x73));
    EXPECT_FALSE(table.Add(2, kControlShift, 0x73));  // RegisterHotKey gives it to one id
    EXPECT_FALSE(table.Add(1, kControlShift | 0x4000, 0x73)) << "the same, for its modifiers";
    EXPECT_EQ(table.Fired(KEY_F4, kControlShift), std::vector<int>{1});
}

TEST(HotkeyTable, ARemovedIdFiresNoMoreAndFreesItsCombinations) {
    HotkeyTable table;
    ASSERT_TRUE(table.Add(1, kControlShift, 0x73));
    ASSERT_TRUE(table.Add(1, kModAlt, 0x73));
    ASSERT_TRUE(table.Add(2, kControlShift, 0x74));
    table.Remove(1);
    EXPECT_EQ(table.Fired(KEY_F4, kControlShift), std::vector<int>{});
    EXPECT_EQ(table.Fired(KEY_F4, kModAlt), std::vector<int>{});
    EXPECT_EQ(table.Fired(KEY_F5, kControlShift), std::vector<int>{2});
    EXPECT_TRUE(table.Add(2, kControlShift, 0x73));
}

TEST(HotkeyTable, EitherKeyOfAModifierPairHoldsIt) {
    const struct {
        std::set<unsigned> down;
        std::uint16_t modifiers;
    } cases[] = {
        {{}, 0},
        {{KEY_A, KEY_CAPSLOCK, KEY_NUMLOCK}, 0},
        {{KEY_LEFTCTRL}, kModControl},
        {{KEY_RIGHTCTRL}, kModControl},
        {{KEY_LEFTSHIFT, KEY_RIGHTSHIFT}, kModShift},
        {{KEY_RIGHTALT}, kModAlt},
        {{KEY_LEFTALT, KEY_LEFTCTRL, KEY_RIGHTSHIFT}, kModAlt | kModControl | kModShift},
        {{KEY_LEFTMETA}, kModWin},
        {{KEY_RIGHTMETA}, kModWin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModifiersDown([&c](unsigned code) { return c.down.count(code) != 0; }),
                  c.modifiers);
    }
}

}  // namespace
}  // namespace olvane
