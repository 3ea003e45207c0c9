#pragma once
// The key-state table of a recording (GetKeyState's role), kept from the
// captured input itself so that it answers for the event at hand: the table is
// updated before the event reaches the hook, and the Pause press that ends a
// recording already reads as down.

#include <array>
#include <bitset>
#include <cstdint>

#include "KeyCounts.h"
#include "keys/KeyTable.h"

namespace olvane::x11 {

class KeyTracker {
public:
    // Starts from the keys that are down on the server (XQueryKeymap's bits).
    void Reset(const char (&downKeys)[32], const KeyTable& keys);
    void Press(unsigned keycode, std::uint8_t vk, std::uint8_t sidedVk);
    // The codes the key was pressed as, or `fallback` when it was not down.
    std::uint8_t Release(unsigned keycode, std::uint8_t fallback);
    // Bit 7 down, bit 0 toggled, as GetKeyboardState's table has it.
    std::uint8_t StateOf(int vk) const { return counts_.StateOf(vk); }
    bool IsDown(int vk) const { return (StateOf(vk) & 0x80) != 0; }

private:
    std::bitset<256> keycodeDown_;
    std::array<std::uint8_t, 256> pressedAs_{};
    std::array<std::uint8_t, 256> pressedAsSided_{};
    KeyCounts counts_;
};

}  // namespace olvane::x11
