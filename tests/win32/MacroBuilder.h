#pragma once
// Macros written the way the Windows layer records them, for playback tests.

#include <windows.h>

#include <string>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::test {

class MacroBuilder {
public:
    explicit MacroBuilder(std::uint32_t stepMs = 10) : step_(stepMs) {}

    // Presses (and releases) the key of a virtual-key code by its scan code.
    MacroBuilder& Key(WORD vk, bool down);
    MacroBuilder& Tap(WORD vk) { return Key(vk, true).Key(vk, false); }
    // Types text of letters, digits, spaces and punctuation of the US layout.
    MacroBuilder& Type(const std::string& text);
    MacroBuilder& Pointer(std::uint32_t message, POINT at, std::uint32_t hwnd = 0);
    MacroBuilder& Click(POINT at);

    const std::vector<OlvaneEventMsg>& Events() const { return events_; }
    bool WriteTo(const char* path) const;

private:
    std::uint32_t step_;
    std::uint32_t time_ = 0;
    std::vector<OlvaneEventMsg> events_;
};

}  // namespace olvane::test
