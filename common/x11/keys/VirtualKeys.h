#pragma once
// Windows virtual-key codes for X keys, and back. A key whose keysym names a key
// (letters, digits, function and editing keys) takes its code from the keysym,
// so that it follows the layout as on Windows; any other key takes the code of
// its position on a US keyboard (keys/KeyPositions.h), from its scan code.
// Display-free.

#include <cstdint>
#include <optional>

#include "keys/KeyPositions.h"

namespace olvane::x11 {

// 0 when the keysym names no key of its own (punctuation, accented letters).
std::uint8_t VkOfKeysym(std::uint32_t keysym);
// 0 (NoSymbol) when the key's symbol depends on the layout (punctuation keys).
std::uint32_t KeysymOfVk(std::uint8_t vk);
// Where a key sits whose keycode names no key of a PC keyboard (a keycode that
// a layout or a tool gives a modifier: the virtual AltGr that tools type with),
// from its keysym: the side of Shift, Control or Alt that it names, AltGr as
// the right Alt. None for any other keysym, whose virtual key plays it.
std::optional<keys::ScanCode> ScanCodeOfKeysym(std::uint32_t keysym);
// The key the record names: its own key when the keysym names one, else the
// key's position.
inline std::uint8_t ChooseVk(std::uint32_t keysym, keys::ScanCode scan) {
    const std::uint8_t vk = VkOfKeysym(keysym);
    return vk != 0 ? vk : keys::VkOfScanCode(scan);
}

}  // namespace olvane::x11
