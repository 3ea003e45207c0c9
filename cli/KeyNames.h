#pragma once
// Names of keys, for the text form and the script formats. A name stands for a
// virtual-key code and the key's usual position (scan code and extended flag):
// "Enter" is the main Enter key, "KpEnter" the keypad's, "RShift" the right
// Shift. Names are matched without regard to case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OlvaneLib.h"
#include "keys/ScanCodes.h"

namespace olvane::cli {

struct KeyName {
    std::string_view name;    // as the text form writes it
    std::uint8_t vk = 0;      // the virtual-key code a record of this key carries
    keys::ScanCode scan;      // the position the name implies
    std::string_view keysym;  // the X keysym's name; empty when there is none
};

// The key of that name, without regard to case: one of the text form's
// names ("Enter", "PageUp"), the X keysym name a key is written as in scripts
// ("Return", "Prior", "Control_L", "apostrophe"), or an alias people use
// (the command-line input tool's "ctrl", "alt", "shift", "super", "meta";
// "Page_Up", "AltGr", "Esc", "PgUp", ...). None when the name is unknown.
const KeyName* KeyByName(std::string_view name);
// The names of the table that are not made in ranges (A to Z, 0 to 9, F1 to
// F24, Kp0 to Kp9), then the aliases: what the manual lists.
std::vector<std::string_view> ListedKeyNames();
// The known names nearest to an unknown one, nearest first, at most three;
// none when nothing is near enough to be a slip.
std::vector<std::string> NearestKeyNames(std::string_view name);
// "unknown key 'Retrun' (did you mean Return?)": what an error says of it.
std::string UnknownKey(std::string_view name);
// The name for a record's key: the one of exactly that code and position, else
// the usual one of the code; none for a code without a name.
const KeyName* NameOfKey(std::uint8_t vk, keys::ScanCode scan);
// The position of a key without a name: the US keyboard's, else none.
keys::ScanCode UsualScanCode(std::uint8_t vk);
// The key of that X keysym name, the first with it; case counts ("a", never
// "A"). None for a keysym no key here is written as.
const KeyName* KeyByKeysym(std::string_view keysym);

// A key record's fields but the message, as recorders make them: the code and
// scan code in paramL, one repeat and the extended flag in paramH, hwnd 0.
void SetKeyFields(OlvaneEventMsg& event, std::uint8_t vk, keys::ScanCode scan);

}  // namespace olvane::cli
