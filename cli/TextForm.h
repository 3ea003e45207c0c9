#pragma once
// The text form of a macro (docs/macro-text.md): a header line, then one event
// per line with its gap in milliseconds, a readable name and the exact values
// that the name does not imply. Reading what WriteTextForm wrote gives the
// same records, whatever their values. People may also write lines that type
// ("type", "key", "click"), which read as the records that type them and
// which WriteTextForm never writes.

#include <cstddef>
#include <string>
#include <string_view>

#include <functional>

#include "Keystrokes.h"
#include "MacroFiles.h"

namespace olvane::cli {

struct TextFormError {
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // 1-based, in bytes
    std::string message;
};

std::string WriteTextForm(const Macro& events);

// How the lines that type (type, key, click) become records: the keyboard
// layout that types their characters and keys, asked for only when such a line
// comes (the US layout when none is given), and the delay of their keystrokes.
struct TypingRules {
    std::function<const KeyboardLayout&()> layout;
    std::uint32_t delayMs = kKeystrokeDelayMs;
};

// Replaces events with the text's records; on the first line it cannot read,
// fills error and returns false (events are then unspecified).
bool ReadTextForm(std::string_view text, Macro& events, TextFormError& error,
                  const TypingRules& typing = {});

}  // namespace olvane::cli
