// The US layout the person device types with: letters by their place on the
// keyboard (the kernel's numbering is not alphabetical), Shift for capitals
// and the upper characters of the digit and punctuation keys.

#include "UsKeyboardLayout.h"

#include <gtest/gtest.h>
#include <linux/input.h>

namespace olvane::evdev::test {
namespace {

TEST(UsKeyboardLayoutTest, KeysOfCharacters) {
    const struct {
        char character;
        std::uint16_t key;
        bool shift;
    } cases[] = {
        {'a', KEY_A, false},          {'q', KEY_Q, false},    {'z', KEY_Z, false},
        {'M', KEY_M, true},           {'0', KEY_0, false},    {')', KEY_0, true},
        {'!', KEY_1, true},           {'~', KEY_GRAVE, true}, {'"', KEY_APOSTROPHE, true},
        {'\\', KEY_BACKSLASH, false}, {'?', KEY_SLASH, true}, {' ', KEY_SPACE, false},
        {'\n', KEY_ENTER, false},     {'\t', KEY_TAB, false},
    };
    for (const auto& one : cases) {
        const std::optional<KeyStroke> stroke = KeyStrokeFor(one.character);
        ASSERT_TRUE(stroke.has_value()) << one.character;
        EXPECT_EQ(stroke->key, one.key) << one.character;
        EXPECT_EQ(stroke->shift, one.shift) << one.character;
    }
}

TEST(UsKeyboardLayoutTest, NoKeyForOtherCharacters) {
    for (char character : {'\0', '\x04', '\x7f', '\xe9'}) {
        EXPECT_FALSE(KeyStrokeFor(character).has_value()) << static_cast<int>(character);
    }
}

}  // namespace
}  // namespace olvane::evdev::test
