// The US layout of a PC keyboard, for where no display tells the layout in
// use: the characters of its keys without and with Shift, the X names of
// their keysyms, and for every other key the names of KeyNames.

#include <array>

#include "KeyNames.h"
#include "KeyboardLayout.h"
#include "keys/KeyPositions.h"

namespace olvane::cli {
namespace {

struct CharacterKey {
    std::uint8_t vk;
    char plain;
    char shifted;
};

constexpr std::array kCharacterKeys = std::to_array<CharacterKey>({
    {'1', '1', '!'},   {'2', '2', '@'},  {'3', '3', '#'},   {'4', '4', '$'},  {'5', '5', '%'},
    {'6', '6', '^'},   {'7', '7', '&'},  {'8', '8', '*'},   {'9', '9', '('},  {'0', '0', ')'},
    {0xBD, '-', '_'},  {0xBB, '=', '+'}, {0xDB, '[', '{'},  {0xDD, ']', '}'}, {0xBA, ';', ':'},
    {0xDE, '\'', '"'}, {0xC0, '`', '~'}, {0xDC, '\\', '|'}, {0xBC, ',', '<'}, {0xBE, '.', '>'},
    {0xBF, '/', '?'},  {0x20, ' ', ' '},
});

// The X names of the keysyms of printable ASCII that are not the character itself.
struct CharacterName {
    char character;
    std::string_view name;
};

constexpr std::array kCharacterNames = std::to_array<CharacterName>({
    {' ', "space"},      {'!', "exclam"},       {'"', "quotedbl"},    {'#', "numbersign"},
    {'$', "dollar"},     {'%', "percent"},      {'&', "ampersand"},   {'\'', "apostrophe"},
    {'(', "parenleft"},  {')', "parenright"},   {'*', "asterisk"},    {'+', "plus"},
    {',', "comma"},      {'-', "minus"},        {'.', "period"},      {'/', "slash"},
    {':', "colon"},      {';', "semicolon"},    {'<', "less"},        {'=', "equal"},
    {'>', "greater"},    {'?', "question"},     {'@', "at"},          {'[', "bracketleft"},
    {'\\', "backslash"}, {']', "bracketright"}, {'^', "asciicircum"}, {'_', "underscore"},
    {'`', "grave"},      {'{', "braceleft"},    {'|', "bar"},         {'}', "braceright"},
    {'~', "asciitilde"},
});

KeyStroke StrokeOf(std::uint8_t vk, bool shift) {
    return KeyStroke{UsualScanCode(vk), vk, shift, false};
}

class UsKeyboardLayout final : public KeyboardLayout {
public:
    std::optional<KeyStroke> KeyOfCharacter(char32_t character) const override {
        if (character >= 'a' && character <= 'z') {
            return StrokeOf(static_cast<std::uint8_t>(character - 'a' + 'A'), false);
        }
        if (character >= 'A' && character <= 'Z') {
            return StrokeOf(static_cast<std::uint8_t>(character), true);
        }
        if (character == '\n') {
            return StrokeOf(0x0D, false);
        }
        if (character == '\t') {
            return StrokeOf(0x09, false);
        }
        for (const CharacterKey& key : kCharacterKeys) {
            if (character == static_cast<unsigned char>(key.plain)) {
                return StrokeOf(key.vk, false);
            }
            if (character == static_cast<unsigned char>(key.shifted)) {
                return StrokeOf(key.vk, true);
            }
        }
        return std::nullopt;
    }

    // A key that types the keysym without Shift first ("less" is the key
    // beside the left Shift, not Shift with the comma), then one with Shift.
    std::optional<KeyStroke> KeyOfKeysym(std::string_view name) const override {
        if (const KeyName* key = KeyByKeysym(name)) {
            return KeyStroke{key->scan, key->vk, false, false};
        }
        if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) {
            return KeyOfCharacter(static_cast<char32_t>(name[0]));
        }
        for (const CharacterName& character : kCharacterNames) {
            if (character.name == name) {
                return KeyOfCharacter(static_cast<char32_t>(character.character));
            }
        }
        return std::nullopt;
    }

    std::string KeysymAt(keys::ScanCode scan) const override {
        const std::uint8_t vk = keys::VkOfScanCode(scan);
        if (vk == 0) {
            return {};
        }
        for (const CharacterKey& key : kCharacterKeys) {
            if (key.vk == vk) {
                for (const CharacterName& character : kCharacterNames) {
                    if (character.character == key.plain) {
                        return std::string(character.name);
                    }
                }
                return std::string(1, key.plain);
            }
        }
        const KeyName* key = NameOfKey(vk, scan);
        return key != nullptr ? std::string(key->keysym) : std::string();
    }
};

}  // namespace

const KeyboardLayout& UsLayout() {
    static const UsKeyboardLayout layout;
    return layout;
}

}  // namespace olvane::cli
