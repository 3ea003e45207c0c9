#include "ServerKeyState.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "xlib/LockMasks.h"

namespace olvane::x11 {
namespace {

constexpr std::uint8_t kVkCapital = 0x14;
constexpr std::uint8_t kVkNumLock = 0x90;

bool IsDownIn(const char (&keymap)[32], unsigned keycode) {
    return ((static_cast<unsigned char>(keymap[keycode / 8]) >> (keycode % 8)) & 1u) != 0;
}

}  // namespace

std::int16_t AsKeyState(std::uint8_t entry) {
    const int down = (entry & 0x80) != 0 ? 0x8000 : 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(down | (entry & 1)));
}

ServerKeyState::ServerKeyState(ServerLink& link, Injector& injector)
    : link_(link), injector_(injector) {}

void ServerKeyState::Read(std::uint8_t (&table)[256]) const {
    std::fill(std::begin(table), std::end(table), std::uint8_t{0});
    Display* display = link_.Get();
    const KeyboardMap& keys = link_.Keys();
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        if (IsDownIn(keymap, keycode)) {
            const KeyInfo& key = keys.Of(keycode);
            table[key.vk] |= 0x80;
            table[key.sidedVk] |= 0x80;
        }
    }
    table[0] = 0;
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, link_.Root(), &root, &child, &x, &y, &x, &y, &mask)) {
        if ((mask & LockMask) != 0) {
            table[kVkCapital] |= 1;
        }
        if ((mask & NumLockMask(display)) != 0) {
            table[kVkNumLock] |= 1;
        }
    }
}

std::int16_t ServerKeyState::Of(int virtualKey) const {
    if (virtualKey < 0 || virtualKey > 255) {
        return 0;
    }
    std::uint8_t table[256] = {};
    Read(table);
    return AsKeyState(table[virtualKey]);
}

void ServerKeyState::Replace(const std::uint8_t (&table)[256]) {
    Display* display = link_.Get();
    const KeyboardMap& keys = link_.Keys();
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        const KeyInfo& key = keys.Of(keycode);
        if (!IsDownIn(keymap, keycode) || key.vk == 0) {
            continue;
        }
        const bool keep =
            (table[key.vk] & 0x80) != 0 && (key.sidedVk == 0 || (table[key.sidedVk] & 0x80) != 0);
        if (!keep) {
            injector_.ReleaseKey(keycode);
        }
    }
    XFlush(display);
}

}  // namespace olvane::x11
