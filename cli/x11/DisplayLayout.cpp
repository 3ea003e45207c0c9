// The X display's keyboard layout: which key (by keycode, so by position)
// types each keysym and each character at which shift level, read once from
// the server's keyboard map in its current group.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <map>

#include "KeyboardLayout.h"
#include "keys/VirtualKeys.h"
#include "keys/XKeycodes.h"
#include "xlib/DisplayConnection.h"

namespace olvane::cli {
namespace {

struct Place {
    unsigned keycode = 0;
    int level = 0;
    bool shift = false;
    bool altGr = false;
};

class X11KeyboardLayout final : public KeyboardLayout {
public:
    // False when the server's keyboard map cannot be read.
    bool Read(Display* display);

    std::optional<KeyStroke> KeyOfCharacter(char32_t character) const override {
        if (character == '\n') {
            return Find(byKeysym_, std::uint32_t{XK_Return});
        }
        if (character == '\t') {
            return Find(byKeysym_, std::uint32_t{XK_Tab});
        }
        return Find(byCharacter_, character);
    }

    std::optional<KeyStroke> KeyOfKeysym(std::string_view name) const override {
        const KeySym keysym = XStringToKeysym(std::string(name).c_str());
        if (keysym == NoSymbol) {
            return std::nullopt;
        }
        return Find(byKeysym_, static_cast<std::uint32_t>(keysym));
    }

    std::string KeysymAt(keys::ScanCode scan) const override {
        const unsigned keycode = keys::XKeycodeOfScanCode(scan);
        if (keycode == 0 || keycode >= plain_.size() || plain_[keycode] == NoSymbol) {
            return {};
        }
        const char* name = XKeysymToString(plain_[keycode]);
        return name != nullptr ? name : "";
    }

private:
    template <typename Key>
    std::optional<KeyStroke> Find(const std::map<Key, Place>& places, Key key) const {
        const auto found = places.find(key);
        if (found == places.end()) {
            return std::nullopt;
        }
        const Place& place = found->second;
        const keys::ScanCode scan = *keys::ScanCodeOfXKeycode(place.keycode);
        // The code a recording on this display gives the key.
        return KeyStroke{scan,
                         x11::ChooseVk(static_cast<std::uint32_t>(plain_[place.keycode]), scan),
                         place.shift, place.altGr};
    }

    // The first place found, unless a later one needs less (a lower level).
    template <typename Key>
    static void Keep(std::map<Key, Place>& places, Key key, const Place& place) {
        const auto [at, added] = places.emplace(key, place);
        if (!added && place.level < at->second.level) {
            at->second = place;
        }
    }

    std::map<std::uint32_t, Place> byKeysym_;
    std::map<char32_t, Place> byCharacter_;
    std::array<KeySym, 256> plain_{};  // what each keycode types without a modifier
};

bool X11KeyboardLayout::Read(Display* display) {
    XkbDescPtr map = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (map == nullptr) {
        return false;
    }
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    // AltGr's modifier, as the layout binds it (Mod5 on most).
    const unsigned levelThree = XkbKeysymToModifiers(display, XK_ISO_Level3_Shift);
    for (unsigned keycode = map->min_key_code; keycode <= map->max_key_code && keycode < 256;
         ++keycode) {
        const int groups = XkbKeyNumGroups(map, keycode);
        // Only keys a macro can name by their position.
        if (groups == 0 || !keys::ScanCodeOfXKeycode(keycode)) {
            continue;
        }
        const int group = state.group < groups ? state.group : 0;
        const XkbKeyTypePtr type = XkbKeyKeyType(map, keycode, group);
        plain_[keycode] = XkbKeySymEntry(map, keycode, 0, group);
        for (int level = 0; level < type->num_levels; ++level) {
            const KeySym keysym = XkbKeySymEntry(map, keycode, level, group);
            if (keysym == NoSymbol) {
                continue;
            }
            // The modifiers that choose the level: none, Shift, AltGr or both.
            std::optional<Place> place;
            if (level == 0) {
                place = Place{keycode, 0, false, false};
            }
            for (int e = 0; e < type->map_count && !place; ++e) {
                const XkbKTMapEntryRec& entry = type->map[e];
                const unsigned mask = entry.mods.mask;
                if (!entry.active || entry.level != level ||
                    (mask & ~(ShiftMask | levelThree)) != 0 ||
                    (levelThree == 0 && mask != ShiftMask)) {
                    continue;
                }
                place = Place{keycode, level, (mask & ShiftMask) != 0,
                              levelThree != 0 && (mask & levelThree) != 0};
            }
            if (!place) {
                continue;
            }
            Keep(byKeysym_, static_cast<std::uint32_t>(keysym), *place);
            if (const std::uint32_t character =
                    xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
                character != 0) {
                Keep(byCharacter_, static_cast<char32_t>(character), *place);
            }
        }
    }
    XkbFreeKeyboard(map, 0, True);
    return true;
}

}  // namespace

std::unique_ptr<KeyboardLayout> OpenDisplayLayout() {
    const std::unique_ptr<x11::DisplayConnection> connection = x11::DisplayConnection::Open();
    if (connection == nullptr) {
        return nullptr;
    }
    auto layout = std::make_unique<X11KeyboardLayout>();
    if (!layout->Read(connection->Get()) || connection->Lost()) {
        return nullptr;
    }
    return layout;
}

}  // namespace olvane::cli
