#pragma once
// Windows virtual-key codes and where their keys sit on a US keyboard (set-1
// scan codes), both ways, with the left and right codes of Shift, Control and
// Alt. Display-free and free of any system header.

#include <cstdint>
#include <optional>

#include "keys/ScanCodes.h"

namespace olvane::keys {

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

// The code of the key at that position on a US keyboard; 0 when none.
std::uint8_t VkOfScanCode(ScanCode scan);
// The code of a keypad key while Num Lock is off (VK_HOME for keypad 7, VK_CLEAR
// for keypad 5, ...); 0 for any other key, whose code Num Lock does not change.
std::uint8_t VkOfKeypadWithoutNumLock(ScanCode scan);
// The position of the key, for keys without a keysym of their own.
std::optional<ScanCode> ScanCodeOfVk(std::uint8_t vk);
// The key's left/right code for Shift, Control and Alt; 0 for other keys.
std::uint8_t SidedVk(std::uint8_t vk, ScanCode scan);
// The generic code of a left/right code (VK_LSHIFT -> VK_SHIFT); vk otherwise.
std::uint8_t GenericVk(std::uint8_t vk);

}  // namespace olvane::keys
