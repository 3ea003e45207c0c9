#pragma once
// Names of keys, for the text form and the script formats. A name stands for a
// virtual-key code and the key's usual position (scan code and extended flag):
// "Enter" is the main Enter key, "KpEnter" the keypad's, "RShift" the right
// Shift. Names are matched without regard to case.

#include <cstdint>
#include <optional>
#include <string_view>

#include "OlvaneLib.h"
#include "keys/ScanCodes.h"

namespace olvane::cli {

struct KeyName {
    std::string_view name;    // as the text form writes it
    std::uint8_t vk = 0;      // the virtual-key code a record of this key carries
    keys::ScanCode scan;      // the position the name implies
    std::string_view keysym;  // the X keysym's name; empty when there is none
};

// The key of that name; none when the name is unknown.
const KeyName* KeyByName(std::string_view name);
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
