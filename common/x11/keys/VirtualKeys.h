#pragma once
// Windows virtual-key codes for X keys, and back. A key whose keysym names a key
// (letters, digits, function and editing keys) takes its code from the keysym,
// so that it follows the layout as on Windows; any other key takes the code of
// its position on a US keyboard, from its scan code. Display-free.

#include <cstdint>
#include <optional>

#include "ScanCodes.h"

namespace olvane::x11 {

inline constexpr std::uint8_t kVkShift = 0x10;
inline constexpr std::uint8_t kVkControl = 0x11;
inline constexpr std::uint8_t kVkMenu = 0x12;
inline constexpr std::uint8_t kVkPause = 0x13;
inline constexpr std::uint8_t kVkEscape = 0x1B;
inline constexpr std::uint8_t kVkLShift = 0xA0;
inline constexpr std::uint8_t kVkRShift = 0xA1;
inline constexpr std::uint8_t kVkLControl = 0xA2;
inline constexpr std::uint8_t kVkRControl = 0xA3;
inline constexpr std::uint8_t kVkLMenu = 0xA4;
inline constexpr std::uint8_t kVkRMenu = 0xA5;

// 0 when the keysym names no key of its own (punctuation, accented letters).
std::uint8_t VkOfKeysym(std::uint32_t keysym);
// 0 (NoSymbol) when the key's symbol depends on the layout (punctuation keys).
std::uint32_t KeysymOfVk(std::uint8_t vk);
// The code of the key at that position on a US keyboard; 0 when none.
std::uint8_t VkOfScanCode(ScanCode scan);
// The position of the key, for keys without a keysym of their own.
std::optional<ScanCode> ScanCodeOfVk(std::uint8_t vk);
// The key's left/right code for Shift, Control and Alt; 0 for other keys.
std::uint8_t SidedVk(std::uint8_t vk, ScanCode scan);
// The generic code of a left/right code (VK_LSHIFT -> VK_SHIFT); vk otherwise.
std::uint8_t GenericVk(std::uint8_t vk);
// The key the record names: its own key when the keysym names one, else the
// key's position.
inline std::uint8_t ChooseVk(std::uint32_t keysym, ScanCode scan) {
    const std::uint8_t vk = VkOfKeysym(keysym);
    return vk != 0 ? vk : VkOfScanCode(scan);
}

}  // namespace olvane::x11
