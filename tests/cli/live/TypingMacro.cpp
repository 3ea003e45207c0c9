#include "TypingMacro.h"

#include <cstring>

namespace olvane::cli::test {
namespace {

struct Key {
    std::uint8_t vk;
    std::uint8_t scan;
};

Key KeyOf(char c) {
    // Set-1 scan codes of the US rows, in the order of the letters.
    static constexpr std::uint8_t kLetterScans[26] = {
        0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (c >= 'a' && c <= 'z') {
        return {static_cast<std::uint8_t>('A' + (c - 'a')), kLetterScans[c - 'a']};
    }
    if (c == '\n') {
        return {0x0D, 0x1C};
    }
    return {0x20, 0x39};  // space
}

}  // namespace

std::vector<OlvaneEventMsg> TypingMacro(const std::string& text, std::uint32_t gapMs,
                                        std::uint32_t holdMs) {
    std::vector<OlvaneEventMsg> macro;
    std::uint32_t time = 0;
    for (char c : text) {
        const Key key = KeyOf(c);
        const std::uint32_t paramL = key.vk | (std::uint32_t{key.scan} << 8);
        time += gapMs;
        macro.push_back(OlvaneEventMsg{0x0100, paramL, 1, time, 0});
        time += holdMs;
        macro.push_back(OlvaneEventMsg{0x0101, paramL, 1, time, 0});
    }
    return macro;
}

bool WriteMacro(const std::string& path, const std::vector<OlvaneEventMsg>& macro) {
    return WriteMacroFile(path.c_str(), macro.data(), static_cast<std::uint32_t>(macro.size())) ==
           0;
}

}  // namespace olvane::cli::test
