#include "MacroBuilder.h"

namespace olvane::test {

MacroBuilder& MacroBuilder::Key(WORD vk, bool down) {
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    time_ += step_;
    events_.push_back(
        {down ? static_cast<std::uint32_t>(WM_KEYDOWN) : static_cast<std::uint32_t>(WM_KEYUP),
         vk | (scan & 0xFFu) << 8, 1, time_, 0});
    return *this;
}

MacroBuilder& MacroBuilder::Type(const std::string& text) {
    for (const char c : text) {
        const SHORT scan = VkKeyScanA(c);
        const auto vk = static_cast<WORD>(scan & 0xFF);
        const bool shift = (scan & 0x100) != 0;
        if (shift) {
            Key(VK_SHIFT, true);
        }
        Tap(vk);
        if (shift) {
            Key(VK_SHIFT, false);
        }
    }
    return *this;
}

MacroBuilder& MacroBuilder::Pointer(std::uint32_t message, POINT at, std::uint32_t hwnd) {
    time_ += step_;
    events_.push_back(
        {message, static_cast<std::uint32_t>(at.x), static_cast<std::uint32_t>(at.y), time_, hwnd});
    return *this;
}

MacroBuilder& MacroBuilder::Click(POINT at) {
    return Pointer(WM_MOUSEMOVE, at).Pointer(WM_LBUTTONDOWN, at).Pointer(WM_LBUTTONUP, at);
}

bool MacroBuilder::WriteTo(const char* path) const {
    return WriteMacroFile(path, events_.data(), static_cast<std::uint32_t>(events_.size())) == 0;
}

}  // namespace olvane::test
