#pragma once
// The desktop's keyboard as the key-state table has it on X11, where the
// thread's table is the server's keyboard itself: read from the server (keys
// down by their generic and left/right codes, the Caps Lock and Num Lock
// toggles), and replaced by releasing there the keys a new table lets go.
// Lives as long as the connection; the caller traps X errors around each call.

#include <cstdint>

#include "Injector.h"
#include "ServerLink.h"

namespace olvane::x11 {

class ServerKeyState {
public:
    ServerKeyState(ServerLink& link, Injector& injector);
    ServerKeyState(const ServerKeyState&) = delete;
    ServerKeyState& operator=(const ServerKeyState&) = delete;

    // One byte per virtual-key code: bit 7 down, bit 0 toggled.
    void Read(std::uint8_t (&table)[256]) const;
    // GetKeyState's form of one key; 0 for a code out of range.
    std::int16_t Of(int virtualKey) const;
    // Releases on the server every key down there whose code `table` marks up
    // (for Shift, Control and Alt: either the generic or the sided code), and
    // flushes the releases.
    void Replace(const std::uint8_t (&table)[256]);

private:
    ServerLink& link_;
    Injector& injector_;
};

// GetKeyState's form of a table entry: negative when down, bit 0 its toggle.
std::int16_t AsKeyState(std::uint8_t entry);

}  // namespace olvane::x11
