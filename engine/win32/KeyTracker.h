#pragma once

#include <bitset>
#include <cstdint>

#include "EventTranslation.h"

namespace olvane::win32 {

// The keys the user holds down, as a low-level keyboard hook sees them go down
// and up, from the keyboard's real state when the hook arrived. The hook names
// Shift, Control and Alt by their left and right codes, while a recording asks
// for the generic code: that one counts as down while either side is, and a
// key held at the start counts only until it is released.
class KeyTracker {
public:
    // The starting state, one byte per virtual-key code, 0x80 set for a key
    // that is down (as GetAsyncKeyState reports it).
    void Load(const std::uint8_t (&table)[256]);
    void Press(std::uint32_t virtualKey);
    void Release(std::uint32_t virtualKey);
    bool Down(std::uint32_t virtualKey) const;
    Modifiers Current() const;

private:
    // Each key under the code by which it went down; a generic code stands
    // for a key of either side.
    std::bitset<256> down_;
};

}  // namespace olvane::win32
