#pragma once

#include <cstdint>

namespace olvane {

inline constexpr std::uint16_t kModAlt = 1;
inline constexpr std::uint16_t kModControl = 2;
inline constexpr std::uint16_t kModShift = 4;
// The Windows key; no hot-key box offers it, but an Options file may hold it.
inline constexpr std::uint16_t kModWin = 8;

// One global hot key: modifiers as RegisterHotKey takes them, a Windows virtual-key code.
struct HotkeySpec {
    std::uint16_t modifiers = 0;
    std::uint16_t virtualKey = 0;
};

}  // namespace olvane
