#pragma once
// The program's hot keys as the kernel's key codes, for watching them on the
// input devices: which combination each id holds, and which ids a key's
// press fires given the modifiers held at that moment. Only the codes and
// the ids are kept; nothing of what is typed.

#include <cstdint>
#include <functional>
#include <vector>

namespace olvane {

class HotkeyTable {
public:
    // modifiers as RegisterHotKey takes them (kModAlt, kModControl, kModShift,
    // kModWin; other bits are ignored), a Windows virtual-key code, found at
    // its place on a US keyboard. False when no key has that code, or when
    // the combination is held already (by any id: RegisterHotKey gives a
    // combination to one only). A second combination for an id adds to the
    // first.
    bool Add(int id, std::uint16_t modifiers, std::uint16_t virtualKey);
    void Remove(int id);

    // The ids whose key is `code` with exactly `modifiers` (kMod* bits) held.
    std::vector<int> Fired(unsigned code, std::uint16_t modifiers) const;

private:
    struct Entry {
        int id;
        unsigned code;
        std::uint16_t modifiers;
    };
    std::vector<Entry> entries_;
};

// The kMod* bits of the modifier keys that `down` says are down, either key
// of each pair counting (the right Alt as Alt, as on a US keyboard).
std::uint16_t ModifiersDown(const std::function<bool(unsigned code)>& down);

}  // namespace olvane
