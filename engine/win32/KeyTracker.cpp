#include "KeyTracker.h"

#include <windows.h>

namespace olvane::win32 {
namespace {

struct Sides {
    std::uint32_t generic;
    std::uint32_t left;
    std::uint32_t right;
};

constexpr Sides kSided[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};

const Sides* SidesOf(std::uint32_t virtualKey) {
    for (const Sides& sides : kSided) {
        if (virtualKey == sides.generic || virtualKey == sides.left || virtualKey == sides.right) {
            return &sides;
        }
    }
    return nullptr;
}

}  // namespace

void KeyTracker::Load(const std::uint8_t (&table)[256]) {
    for (std::size_t key = 0; key < 256; ++key) {
        down_[key] = (table[key] & 0x80) != 0;
    }
}

void KeyTracker::Press(std::uint32_t virtualKey) {
    down_[virtualKey & 0xFFu] = true;
}

void KeyTracker::Release(std::uint32_t virtualKey) {
    const std::uint32_t key = virtualKey & 0xFFu;
    down_[key] = false;
    const Sides* sides = SidesOf(key);
    if (sides == nullptr) {
        return;
    }
    // A key known only as generic was one of the two sides: whichever goes up
    // takes it along. A generic release lets go of both sides.
    down_[sides->generic] = false;
    if (key == sides->generic) {
        down_[sides->left] = false;
        down_[sides->right] = false;
    }
}

bool KeyTracker::Down(std::uint32_t virtualKey) const {
    const std::uint32_t key = virtualKey & 0xFFu;
    const Sides* sides = SidesOf(key);
    if (sides != nullptr && key == sides->generic) {
        return down_[sides->generic] || down_[sides->left] || down_[sides->right];
    }
    return down_[key];
}

Modifiers KeyTracker::Current() const {
    Modifiers modifiers;
    modifiers.alt = Down(VK_MENU);
    modifiers.control = Down(VK_CONTROL);
    return modifiers;
}

}  // namespace olvane::win32
