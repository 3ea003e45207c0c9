#include "UsKeyboardLayout.h"

#include <linux/input.h>

#include <array>

namespace olvane::evdev::test {

namespace {

// The digits and punctuation: each key's character alone and with Shift.
struct KeyPair {
    std::uint16_t key;
    char plain;
    char shifted;
};

constexpr std::array<KeyPair, 21> kPunctuationAndDigits = {{
    {KEY_1, '1', '!'},         {KEY_2, '2', '@'},           {KEY_3, '3', '#'},
    {KEY_4, '4', '$'},         {KEY_5, '5', '%'},           {KEY_6, '6', '^'},
    {KEY_7, '7', '&'},         {KEY_8, '8', '*'},           {KEY_9, '9', '('},
    {KEY_0, '0', ')'},         {KEY_MINUS, '-', '_'},       {KEY_EQUAL, '=', '+'},
    {KEY_LEFTBRACE, '[', '{'}, {KEY_RIGHTBRACE, ']', '}'},  {KEY_BACKSLASH, '\\', '|'},
    {KEY_SEMICOLON, ';', ':'}, {KEY_APOSTROPHE, '\'', '"'}, {KEY_GRAVE, '`', '~'},
    {KEY_COMMA, ',', '<'},     {KEY_DOT, '.', '>'},         {KEY_SLASH, '/', '?'},
}};

// The letters' keys in alphabetical order: the kernel numbers them by their
// place on the keyboard, not alphabetically.
constexpr std::array<std::uint16_t, 26> kLetters = {
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
};

}  // namespace

std::optional<KeyStroke> KeyStrokeFor(char character) {
    if (character >= 'a' && character <= 'z') {
        return KeyStroke{kLetters[character - 'a'], false};
    }
    if (character >= 'A' && character <= 'Z') {
        return KeyStroke{kLetters[character - 'A'], true};
    }
    switch (character) {
        case ' ':
            return KeyStroke{KEY_SPACE, false};
        case '\n':
            return KeyStroke{KEY_ENTER, false};
        case '\t':
            return KeyStroke{KEY_TAB, false};
        default:
            break;
    }
    for (const KeyPair& pair : kPunctuationAndDigits) {
        if (character == pair.plain || character == pair.shifted) {
            return KeyStroke{pair.key, character == pair.shifted};
        }
    }
    return std::nullopt;
}

}  // namespace olvane::evdev::test
