#pragma once
// Which key types what: the keyboard layout that typed text and named keys
// are turned into key presses with, and that a script's keys are named in.
// The X display's layout where there is one (OpenDisplayLayout), else the US
// layout (UsLayout), which the caller then names in a warning.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "keys/ScanCodes.h"

namespace olvane::cli {

// A key to press, and the modifiers that the level it types at needs.
struct KeyStroke {
    keys::ScanCode scan;  // where the key sits
    std::uint8_t vk = 0;  // the virtual-key code a recording there gives it
    bool shift = false;   // with Shift
    bool altGr = false;   // with AltGr (recorded as the right Alt)
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // The key that types the character (a Unicode code point; '\n' is Return,
    // '\t' Tab); none when no key of the layout types it.
    virtual std::optional<KeyStroke> KeyOfCharacter(char32_t character) const = 0;
    // The key that types the keysym of that X name, case counting ("a",
    // "A", "adiaeresis", "parenleft", "Return", "Control_L"); none when no
    // key of the layout has it.
    virtual std::optional<KeyStroke> KeyOfKeysym(std::string_view name) const = 0;
    // The X name of the keysym that the key at that position types without a
    // modifier ("a", "adiaeresis", "Return"); empty when it types none.
    virtual std::string KeysymAt(keys::ScanCode scan) const = 0;
};

// The layout in use on the X display; none without a display (or an X
// system to ask).
std::unique_ptr<KeyboardLayout> OpenDisplayLayout();
// The US layout of a PC keyboard, display-free.
const KeyboardLayout& UsLayout();

}  // namespace olvane::cli
