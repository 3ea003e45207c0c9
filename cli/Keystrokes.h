#pragma once
// Typed text and chords of named keys as the key records that type them, as
// the command-line input tool types them: each keystroke presses its keys
// (Shift or AltGr first where the layout wants them), and half the delay
// later releases them in the reverse order; the next keystroke follows half
// the delay after that.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KeyboardLayout.h"
#include "MacroFiles.h"
#include "ModifierState.h"

namespace olvane::cli {

// xdotool's own delay between keystrokes, and the text form's default.
inline constexpr std::uint32_t kKeystrokeDelayMs = 12;

struct KeyStep {
    std::uint8_t vk = 0;
    keys::ScanCode scan;
};

struct Keystroke {
    std::vector<KeyStep> presses;   // in this order
    std::vector<KeyStep> releases;  // in this order
};

// The key a name stands for in a chord or a script: an X keysym name as the
// layout has it (case counting: "A" is Shift with the A key), else any name
// of KeyNames (the text form's, X keysym names, aliases such as "ctrl").
// False with a message ("unknown key 'x' (did you mean ...)") otherwise.
bool KeyOfName(std::string_view name, const KeyboardLayout& layout, KeyStroke& key,
               std::string& error);

// The keystrokes that type the UTF-8 text; false with a message naming the
// character that no key types, or bytes that are no UTF-8.
bool TypeText(std::string_view text, const KeyboardLayout& layout, std::vector<Keystroke>& out,
              std::string& error);
// A chord "ctrl+alt+t" (or one key): its keys pressed in order and released in
// reverse. down/up: only the presses or only the releases. False with a
// message naming the key that is no key.
bool Chord(std::string_view chord, const KeyboardLayout& layout, bool down, bool up,
           std::vector<Keystroke>& out, std::string& error);

// Appends the keystrokes' records: the first at previous + gap, the others
// spaced as above by delay; messages as ModifierState has them. Returns the
// time of the last record appended (previous + gap when there was none).
std::uint32_t AppendKeystrokes(const std::vector<Keystroke>& keystrokes, std::uint32_t previous,
                               std::int64_t gap, std::uint32_t delay, ModifierState& modifiers,
                               Macro& out);

}  // namespace olvane::cli
