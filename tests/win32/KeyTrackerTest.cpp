// Which keys count as held while a recording runs: from the keyboard's state at
// the start, through the left and right codes that the low-level hook reports.

#include <gtest/gtest.h>

#include <vector>

#include "KeyTracker.h"

namespace olvane::win32 {
namespace {

struct Step {
    bool press;
    std::uint32_t key;
};
constexpr Step Down(std::uint32_t key) {
    return {true, key};
}
constexpr Step Up(std::uint32_t key) {
    return {false, key};
}

struct HeldCase {
    const char* name;
    std::vector<std::uint32_t> atStart;  // down when the hook arrived
    std::vector<Step> steps;
    bool control;
    bool alt;
    std::vector<std::uint32_t> stillDown;
    std::vector<std::uint32_t> notDown;
};

TEST(KeyTracker, SidedKeysDriveTheGenericEntryFromTheKeyboardsStartingState) {
    const HeldCase cases[] = {
        {"hot key's Control released by its left code",
         {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT, VK_F4},
         {Up(VK_F4), Up(VK_LSHIFT), Up(VK_LCONTROL)},
         false,
         false,
         {},
         {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_F4}},
        {"right Alt released", {VK_MENU, VK_RMENU}, {Up(VK_RMENU)}, false, false, {}, {VK_MENU}},
        {"a keyboard that reports only the generic code at the start",
         {VK_CONTROL},
         {Up(VK_RCONTROL)},
         false,
         false,
         {},
         {VK_CONTROL}},
        {"one side up, the other still held",
         {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
         {Up(VK_LCONTROL)},
         true,
         false,
         {VK_CONTROL, VK_RCONTROL},
         {VK_LCONTROL}},
        {"pressed during the recording by its side",
         {},
         {Down(VK_LMENU)},
         false,
         true,
         {VK_MENU, VK_LMENU},
         {VK_RMENU}},
        {"pressed and released during the recording",
         {},
         {Down(VK_RCONTROL), Down('C'), Up('C'), Up(VK_RCONTROL)},
         false,
         false,
         {},
         {VK_CONTROL, 'C'}},
        {"a generic release lets go of both sides",
         {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
         {Up(VK_CONTROL)},
         false,
         false,
         {},
         {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}},
        {"a generic press counts as the modifier", {}, {Down(VK_MENU)}, false, true, {VK_MENU}, {}},
        {"nothing held at the start", {}, {Down('A')}, false, false, {'A'}, {VK_CONTROL, VK_MENU}},
        {"Control and Alt both held", {VK_LCONTROL, VK_RMENU}, {}, true, true, {}, {}},
        {"keys other than modifiers are kept from the start",
         {VK_PAUSE},
         {Down('A'), Up('A')},
         false,
         false,
         {VK_PAUSE},
         {'A'}},
    };
    for (const HeldCase& c : cases) {
        std::uint8_t table[256] = {};
        for (const std::uint32_t key : c.atStart) {
            table[key] = 0x80;
        }
        table[VK_CAPITAL] |= 0x01;  // a toggled key that is up is not held
        KeyTracker held;
        held.Load(table);
        for (const Step& step : c.steps) {
            if (step.press) {
                held.Press(step.key);
            } else {
                held.Release(step.key);
            }
        }
        const Modifiers modifiers = held.Current();
        EXPECT_EQ(modifiers.control, c.control) << c.name;
        EXPECT_EQ(modifiers.alt, c.alt) << c.name;
        for (const std::uint32_t key : c.stillDown) {
            EXPECT_TRUE(held.Down(key)) << c.name << ": key " << key;
        }
        for (const std::uint32_t key : c.notDown) {
            EXPECT_FALSE(held.Down(key)) << c.name << ": key " << key;
        }
        EXPECT_FALSE(held.Down(VK_CAPITAL)) << c.name;
    }
}

TEST(KeyTracker, LoadingAgainForgetsTheEarlierState) {
    std::uint8_t table[256] = {};
    table[VK_LMENU] = 0x80;
    table[VK_MENU] = 0x80;
    KeyTracker held;
    held.Load(table);
    held.Press('Q');
    const std::uint8_t empty[256] = {};
    held.Load(empty);
    EXPECT_FALSE(held.Current().alt);
    EXPECT_FALSE(held.Down('Q'));
}

}  // namespace
}  // namespace olvane::win32
