#include "LockMasks.h"

#include <X11/keysym.h>

namespace olvane::x11 {

unsigned NumLockMask(Display* display) {
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (map == nullptr) {
        return 0;
    }
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock) {
                mask = 1u << modifier;
            }
        }
    }
    XFreeModifiermap(map);
    return mask;
}

std::vector<unsigned> WithLockVariants(Display* display, unsigned modifiers) {
    const unsigned numLock = NumLockMask(display);
    std::vector<unsigned> variants{modifiers, modifiers | LockMask};
    if (numLock != 0 && numLock != LockMask) {
        variants.push_back(modifiers | numLock);
        variants.push_back(modifiers | numLock | LockMask);
    }
    return variants;
}

}  // namespace olvane::x11
