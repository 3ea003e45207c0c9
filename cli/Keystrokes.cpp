#include "Keystrokes.h"

#include "KeyNames.h"

namespace olvane::cli {
namespace {

KeyStep StepOf(const KeyStroke& key) {
    return KeyStep{key.vk, key.scan};
}

// The modifier keys a level needs, as a person presses them: the left Shift,
// and AltGr, which is the right Alt.
KeyStep Modifier(std::string_view name) {
    const KeyName* key = KeyByName(name);
    return KeyStep{key->vk, key->scan};
}

// One code point of UTF-8 from text at i; false on bytes that are no UTF-8.
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) {
        return false;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are no characters.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    out = value;
    i += length;
    return true;
}

std::string Shown(std::string_view text, std::size_t from, std::size_t to) {
    return "'" + std::string(text.substr(from, to - from)) + "'";
}

}  // namespace

bool KeyOfName(std::string_view name, const KeyboardLayout& layout, KeyStroke& key,
               std::string& error) {
    if (const std::optional<KeyStroke> found = layout.KeyOfKeysym(name)) {
        key = *found;
        return true;
    }
    if (const KeyName* known = KeyByName(name)) {
        const std::optional<KeyStroke> found =
            known->keysym.empty() ? std::nullopt : layout.KeyOfKeysym(known->keysym);
        key = found ? *found : KeyStroke{known->scan, known->vk, false, false};
        return true;
    }
    error = UnknownKey(name);
    return false;
}

bool TypeText(std::string_view text, const KeyboardLayout& layout, std::vector<Keystroke>& out,
              std::string& error) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        char32_t character = 0;
        if (!NextCodePoint(text, i, character)) {
            error = "the text is not UTF-8 at byte " + std::to_string(start + 1);
            return false;
        }
        const std::optional<KeyStroke> key = layout.KeyOfCharacter(character);
        if (!key) {
            error = "no key of the keyboard layout types " + Shown(text, start, i);
            return false;
        }
        Keystroke stroke;
        if (key->shift) {
            stroke.presses.push_back(Modifier("Shift"));
        }
        if (key->altGr) {
            stroke.presses.push_back(Modifier("RAlt"));
        }
        stroke.presses.push_back(StepOf(*key));
        stroke.releases.assign(stroke.presses.rbegin(), stroke.presses.rend());
        out.push_back(std::move(stroke));
    }
    return true;
}

bool Chord(std::string_view chord, const KeyboardLayout& layout, bool down, bool up,
           std::vector<Keystroke>& out, std::string& error) {
    std::vector<KeyStep> keys;
    for (std::size_t start = 0;;) {
        // A '+' of its own at the end is the key it names ("ctrl++").
        std::size_t plus = chord.find('+', start + 1);
        if (plus == std::string_view::npos) {
            plus = chord.size();
        }
        const std::string_view name = chord.substr(start, plus - start);
        KeyStroke key;
        if (name.empty() || !KeyOfName(name, layout, key, error)) {
            if (name.empty()) {
                error = "missing a key in '" + std::string(chord) + "'";
            }
            return false;
        }
        if (key.shift) {
            keys.push_back(Modifier("Shift"));
        }
        if (key.altGr) {
            keys.push_back(Modifier("RAlt"));
        }
        keys.push_back(StepOf(key));
        if (plus == chord.size()) {
            break;
        }
        start = plus + 1;
    }
    Keystroke stroke;
    if (down) {
        stroke.presses = keys;
    }
    if (up) {
        stroke.releases.assign(keys.rbegin(), keys.rend());
    }
    out.push_back(std::move(stroke));
    return true;
}

std::uint32_t AppendKeystrokes(const std::vector<Keystroke>& keystrokes, std::uint32_t previous,
                               std::int64_t gap, std::uint32_t delay, ModifierState& modifiers,
                               Macro& out) {
    std::uint32_t time = previous + static_cast<std::uint32_t>(gap);
    const std::uint32_t firstHalf = delay / 2;
    const std::uint32_t secondHalf = delay - firstHalf;
    bool first = true;
    auto append = [&](const std::vector<KeyStep>& steps, bool down, std::uint32_t after) {
        if (steps.empty()) {
            return;
        }
        if (!first) {
            time += after;
        }
        first = false;
        for (const KeyStep& step : steps) {
            OlvaneEventMsg event{};
            SetKeyFields(event, step.vk, step.scan);
            event.message = modifiers.KeyMessage(step.vk, down);
            event.time = time;
            out.push_back(event);
            modifiers.Apply(event);
        }
    };
    for (const Keystroke& stroke : keystrokes) {
        append(stroke.presses, true, secondHalf);
        append(stroke.releases, false, firstHalf);
    }
    return time;
}

}  // namespace olvane::cli
