#pragma once

#include <string>

#include "HotkeySpec.h"

namespace olvane {

// How the program names a hot key to the user, e.g. "Control+Shift+F4"; keys
// without a name of their own show their virtual-key code ("Key 0xE5").
// Empty for the empty hot key (virtual key 0).
std::string HotkeyName(const HotkeySpec& hotkey);

// True for a key that types a character or moves through text (a letter, a
// digit, a punctuation or keypad character, Space, Enter, Tab, Backspace): as a
// hot key without Control or Alt it would take that key from everybody's typing.
bool IsTypingKey(std::uint16_t virtualKey);

}  // namespace olvane
