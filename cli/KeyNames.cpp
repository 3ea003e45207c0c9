#include "KeyNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "TextFormSyntax.h"
#include "keys/KeyPositions.h"

namespace olvane::cli {
namespace {

using keys::ScanCode;

struct Row {
    std::string_view name;
    std::uint8_t vk;
    std::string_view keysym;
    std::uint8_t scan = 0;  // 0: the US position of vk
    bool extended = false;
};

// The first row of a code is its usual name. Letters, digits, F keys and
// keypad digits are added in code.
constexpr std::array kRows = std::to_array<Row>({
    {"Backspace", 0x08, "BackSpace"},
    {"Tab", 0x09, "Tab"},
    {"Clear", 0x0C, "KP_Begin", 0x4C, false},
    {"Enter", 0x0D, "Return"},
    {"KpEnter", 0x0D, "KP_Enter", 0x1C, true},
    {"Shift", 0x10, "Shift_L"},
    {"RShift", 0x10, "Shift_R", 0x36, false},
    {"Control", 0x11, "Control_L"},
    {"RControl", 0x11, "Control_R", 0x1D, true},
    {"Alt", 0x12, "Alt_L"},
    {"RAlt", 0x12, "Alt_R", 0x38, true},
    {"Pause", 0x13, "Pause"},
    {"CapsLock", 0x14, "Caps_Lock"},
    {"Convert", 0x1C, "Henkan"},
    {"NonConvert", 0x1D, "Muhenkan"},
    {"Escape", 0x1B, "Escape"},
    {"Space", 0x20, "space"},
    {"PageUp", 0x21, "Prior"},
    {"KpPageUp", 0x21, "KP_Prior", 0x49, false},
    {"PageDown", 0x22, "Next"},
    {"KpPageDown", 0x22, "KP_Next", 0x51, false},
    {"End", 0x23, "End"},
    {"KpEnd", 0x23, "KP_End", 0x4F, false},
    {"Home", 0x24, "Home"},
    {"KpHome", 0x24, "KP_Home", 0x47, false},
    {"Left", 0x25, "Left"},
    {"KpLeft", 0x25, "KP_Left", 0x4B, false},
    {"Up", 0x26, "Up"},
    {"KpUp", 0x26, "KP_Up", 0x48, false},
    {"Right", 0x27, "Right"},
    {"KpRight", 0x27, "KP_Right", 0x4D, false},
    {"Down", 0x28, "Down"},
    {"KpDown", 0x28, "KP_Down", 0x50, false},
    {"PrintScreen", 0x2C, "Print"},
    {"Insert", 0x2D, "Insert"},
    {"KpInsert", 0x2D, "KP_Insert", 0x52, false},
    {"Delete", 0x2E, "Delete"},
    {"KpDelete", 0x2E, "KP_Delete", 0x53, false},
    {"LWin", 0x5B, "Super_L"},
    {"RWin", 0x5C, "Super_R"},
    {"Menu", 0x5D, "Menu"},
    {"Sleep", 0x5F, "XF86Sleep"},
    {"KpMultiply", 0x6A, "KP_Multiply"},
    {"KpAdd", 0x6B, "KP_Add"},
    {"KpSeparator", 0x6C, "KP_Separator"},
    {"KpSubtract", 0x6D, "KP_Subtract"},
    {"KpDecimal", 0x6E, "KP_Decimal"},
    {"KpDivide", 0x6F, "KP_Divide"},
    {"NumLock", 0x90, "Num_Lock"},
    {"ScrollLock", 0x91, "Scroll_Lock"},
    {"KpEqual", 0x92, "KP_Equal"},
    {"BrowserBack", 0xA6, "XF86Back"},
    {"BrowserForward", 0xA7, "XF86Forward"},
    {"BrowserRefresh", 0xA8, "XF86Refresh"},
    {"BrowserStop", 0xA9, "XF86Stop"},
    {"BrowserSearch", 0xAA, "XF86Search"},
    {"BrowserFavorites", 0xAB, "XF86Favorites"},
    {"BrowserHome", 0xAC, "XF86HomePage"},
    {"VolumeMute", 0xAD, "XF86AudioMute"},
    {"VolumeDown", 0xAE, "XF86AudioLowerVolume"},
    {"VolumeUp", 0xAF, "XF86AudioRaiseVolume"},
    {"MediaNext", 0xB0, "XF86AudioNext"},
    {"MediaPrevious", 0xB1, "XF86AudioPrev"},
    {"MediaStop", 0xB2, "XF86AudioStop"},
    {"MediaPlayPause", 0xB3, "XF86AudioPlay"},
    {"Mail", 0xB4, "XF86Mail"},
    {"Calculator", 0xB7, "XF86Calculator"},
    {"Semicolon", 0xBA, "semicolon"},
    {"Equals", 0xBB, "equal"},
    {"Comma", 0xBC, "comma"},
    {"Minus", 0xBD, "minus"},
    {"Period", 0xBE, "period"},
    {"Slash", 0xBF, "slash"},
    {"Backquote", 0xC0, "grave"},
    {"LeftBracket", 0xDB, "bracketleft"},
    {"Backslash", 0xDC, "backslash"},
    {"RightBracket", 0xDD, "bracketright"},
    {"Quote", 0xDE, "apostrophe"},
    {"Oem102", 0xE2, "less"},
});

// Other names people give keys, each for a name of the table above: the
// command-line input tool's ("ctrl", "super", all left keys, as it has them),
// X keysym names that no key here is written as, and short forms.
struct Alias {
    std::string_view alias;
    std::string_view name;
};
constexpr std::array kAliases = std::to_array<Alias>({
    {"ctrl", "Control"},
    {"alt", "Alt"},
    {"shift", "Shift"},
    {"super", "LWin"},
    {"meta", "Alt"},  // Meta_L, which X keyboards put on the left Alt
    {"Meta_L", "Alt"},
    {"Meta_R", "RAlt"},
    {"ISO_Level3_Shift", "RAlt"},  // AltGr, recorded as the right Alt
    {"AltGr", "RAlt"},
    {"Page_Up", "PageUp"},
    {"Page_Down", "PageDown"},
    {"KP_Page_Up", "KpPageUp"},
    {"KP_Page_Down", "KpPageDown"},
    {"Sys_Req", "PrintScreen"},
    {"Esc", "Escape"},
    {"Del", "Delete"},
    {"Ins", "Insert"},
    {"PgUp", "PageUp"},
    {"PgDn", "PageDown"},
    {"Win", "LWin"},
});

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names made in code keep their text here, so the string_views stay valid.
struct Table {
    std::vector<std::string> madeNames;
    std::vector<KeyName> keys;
    std::array<int, 256> usual{};                             // index into keys, -1 for none
    std::vector<std::pair<std::string, std::size_t>> byName;  // lower-case name, index; sorted

    Table() {
        std::vector<std::pair<std::string, std::string>> made;
        for (char c = 'A'; c <= 'Z'; ++c) {
            made.emplace_back(std::string(1, c), std::string(1, Lower(c)));
        }
        for (char c = '0'; c <= '9'; ++c) {
            made.emplace_back(std::string(1, c), std::string(1, c));
        }
        for (int f = 1; f <= 24; ++f) {
            made.emplace_back("F" + std::to_string(f), "F" + std::to_string(f));
        }
        for (int d = 0; d <= 9; ++d) {
            made.emplace_back("Kp" + std::to_string(d), "KP_" + std::to_string(d));
        }
        for (auto& [name, keysym] : made) {
            madeNames.push_back(std::move(name));
            madeNames.push_back(std::move(keysym));
        }
        auto add = [this](std::string_view name, std::uint8_t vk, std::string_view keysym,
                          std::uint8_t scan, bool extended) {
            const ScanCode position = scan != 0 ? ScanCode{scan, extended} : UsualScanCode(vk);
            keys.push_back(KeyName{name, vk, position, keysym});
        };
        std::size_t m = 0;
        for (char c = 'A'; c <= 'Z'; ++c, m += 2) {
            add(madeNames[m], static_cast<std::uint8_t>(c), madeNames[m + 1], 0, false);
        }
        for (char c = '0'; c <= '9'; ++c, m += 2) {
            add(madeNames[m], static_cast<std::uint8_t>(c), madeNames[m + 1], 0, false);
        }
        for (int f = 0; f < 24; ++f, m += 2) {
            add(madeNames[m], static_cast<std::uint8_t>(0x70 + f), madeNames[m + 1], 0, false);
        }
        for (int d = 0; d <= 9; ++d, m += 2) {
            add(madeNames[m], static_cast<std::uint8_t>(0x60 + d), madeNames[m + 1], 0, false);
        }
        for (const Row& row : kRows) {
            add(row.name, row.vk, row.keysym, row.scan, row.extended);
        }
        usual.fill(-1);
        for (std::size_t i = keys.size(); i-- > 0;) {
            usual[keys[i].vk] = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Add(keys[i].name, i);
            if (!keys[i].keysym.empty()) {
                Add(keys[i].keysym, i);
            }
        }
        for (const Alias& alias : kAliases) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (keys[i].name == alias.name) {
                    Add(alias.alias, i);
                }
            }
        }
        std::sort(byName.begin(), byName.end());
        byName.erase(std::unique(byName.begin(), byName.end()), byName.end());
    }

    void Add(std::string_view name, std::size_t index) {
        std::string lower(name);
        std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
        byName.emplace_back(std::move(lower), index);
        spelled.emplace_back(name, index);
    }
    // Every name as it is spelt, with its key, for suggestions.
    std::vector<std::pair<std::string, std::size_t>> spelled;
};

const Table& Keys() {
    static const Table table;
    return table;
}

}  // namespace

keys::ScanCode UsualScanCode(std::uint8_t vk) {
    return keys::ScanCodeOfVk(vk).value_or(ScanCode{});
}

const KeyName* KeyByName(std::string_view name) {
    char lower[32];
    if (name.empty() || name.size() > sizeof lower) {
        return nullptr;
    }
    std::transform(name.begin(), name.end(), lower, Lower);
    const std::string_view wanted(lower, name.size());
    const Table& table = Keys();
    const auto found =
        std::lower_bound(table.byName.begin(), table.byName.end(), wanted,
                         [](const std::pair<std::string, std::size_t>& entry,
                            std::string_view key) { return std::string_view(entry.first) < key; });
    if (found == table.byName.end() || found->first != wanted) {
        return nullptr;
    }
    return &table.keys[found->second];
}

namespace {

// Edits (insertions, deletions, changes, case aside) from one name to another.
std::size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string_view> ListedKeyNames() {
    std::vector<std::string_view> names;
    for (const Row& row : kRows) {
        names.push_back(row.name);
    }
    for (const Alias& alias : kAliases) {
        names.push_back(alias.alias);
    }
    return names;
}

std::vector<std::string> NearestKeyNames(std::string_view name) {
    // Near enough to be a slip: a third of the name, at least one edit.
    const std::size_t most = std::max<std::size_t>(1, name.size() / 3);
    struct Near {
        std::size_t distance;
        std::string name;
        std::size_t key;
        bool operator<(const Near& other) const {
            return std::tie(distance, name) < std::tie(other.distance, other.name);
        }
    };
    std::vector<Near> near;
    for (const auto& [known, key] : Keys().spelled) {
        const std::size_t distance = Distance(name, known);
        if (distance <= most) {
            near.push_back({distance, known, key});
        }
    }
    std::sort(near.begin(), near.end());
    // Each key once, by its nearest name.
    std::vector<std::string> names;
    std::vector<std::size_t> keys;
    for (const Near& candidate : near) {
        if (names.size() == 3) {
            break;
        }
        if (std::find(keys.begin(), keys.end(), candidate.key) == keys.end()) {
            keys.push_back(candidate.key);
            names.push_back(candidate.name);
        }
    }
    return names;
}

std::string UnknownKey(std::string_view name) {
    std::string message = "unknown key '" + std::string(name) + "'";
    const std::vector<std::string> near = NearestKeyNames(name);
    for (std::size_t i = 0; i < near.size(); ++i) {
        message += i == 0 ? " (did you mean " : i + 1 == near.size() ? " or " : ", ";
        message += near[i];
    }
    return message + (near.empty() ? "" : "?)");
}

const KeyName* KeyByKeysym(std::string_view keysym) {
    if (keysym.empty()) {
        return nullptr;
    }
    for (const KeyName& key : Keys().keys) {
        if (key.keysym == keysym) {
            return &key;
        }
    }
    return nullptr;
}

void SetKeyFields(OlvaneEventMsg& event, std::uint8_t vk, keys::ScanCode scan) {
    event.paramL = vk | (static_cast<std::uint32_t>(scan.code) << 8);
    event.paramH = text::kRepeatOnce | (scan.extended ? text::kExtendedFlag : 0);
    event.hwnd = 0;
}

const KeyName* NameOfKey(std::uint8_t vk, keys::ScanCode scan) {
    const Table& table = Keys();
    const int usual = table.usual[vk];
    if (usual < 0) {
        return nullptr;
    }
    // A code's names sit next to each other (its usual name, then the others).
    for (std::size_t i = static_cast<std::size_t>(usual);
         i < table.keys.size() && table.keys[i].vk == vk; ++i) {
        if (table.keys[i].scan == scan) {
            return &table.keys[i];
        }
    }
    return &table.keys[static_cast<std::size_t>(usual)];
}

}  // namespace olvane::cli
