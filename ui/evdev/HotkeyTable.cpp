#include "HotkeyTable.h"

#include <linux/input-event-codes.h>

#include <algorithm>

#include "HotkeySpec.h"
#include "keys/KeyPositions.h"
#include "keys/ScanCodes.h"

namespace olvane {
namespace {

constexpr std::uint16_t kComboModifiers = kModAlt | kModControl | kModShift | kModWin;

struct ModifierKeys {
    std::uint16_t modifier;
    unsigned left;
    unsigned right;
};
constexpr ModifierKeys kModifierKeys[] = {
    {kModAlt, KEY_LEFTALT, KEY_RIGHTALT},
    {kModControl, KEY_LEFTCTRL, KEY_RIGHTCTRL},
    {kModShift, KEY_LEFTSHIFT, KEY_RIGHTSHIFT},
    {kModWin, KEY_LEFTMETA, KEY_RIGHTMETA},
};

// 0 when no key of a US keyboard has that virtual-key code.
unsigned CodeOfVirtualKey(std::uint16_t virtualKey) {
    if (virtualKey == 0 || virtualKey > 0xFF) {
        return 0;
    }
    const auto scan = keys::ScanCodeOfVk(static_cast<std::uint8_t>(virtualKey));
    return scan ? keys::EvdevOfScanCode(*scan) : 0;
}

}  // namespace

bool HotkeyTable::Add(int id, std::uint16_t modifiers, std::uint16_t virtualKey) {
    const unsigned code = CodeOfVirtualKey(virtualKey);
    if (code == 0) {
        return false;
    }
    const Entry entry{id, code, static_cast<std::uint16_t>(modifiers & kComboModifiers)};
    const bool held = std::any_of(entries_.begin(), entries_.end(), [&entry](const Entry& e) {
        return e.code == entry.code && e.modifiers == entry.modifiers;
    });
    if (held) {
        return false;
    }
    entries_.push_back(entry);
    return true;
}

void HotkeyTable::Remove(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [id](const Entry& entry) { return entry.id == id; }),
                   entries_.end());
}

std::vector<int> HotkeyTable::Fired(unsigned code, std::uint16_t modifiers) const {
    std::vector<int> ids;
    for (const Entry& entry : entries_) {
        if (entry.code == code && entry.modifiers == modifiers) {
            ids.push_back(entry.id);
        }
    }
    return ids;
}

std::uint16_t ModifiersDown(const std::function<bool(unsigned code)>& down) {
    std::uint16_t modifiers = 0;
    for (const ModifierKeys& keys : kModifierKeys) {
        if (down(keys.left) || down(keys.right)) {
            modifiers |= keys.modifier;
        }
    }
    return modifiers;
}

}  // namespace olvane
