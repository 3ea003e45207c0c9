#include "ModifierState.h"

namespace olvane::cli {
namespace {

bool IsAlt(std::uint8_t vk) {
    return vk == 0x12 || vk == 0xA4 || vk == 0xA5;
}
bool IsControl(std::uint8_t vk) {
    return vk == 0x11 || vk == 0xA2 || vk == 0xA3;
}

}  // namespace

std::uint32_t ModifierState::KeyMessage(std::uint8_t vk, bool down) const {
    const bool alt = alt_ || (down && IsAlt(vk));
    const bool control = control_ || (down && IsControl(vk));
    const bool system = alt && !control;
    if (down) {
        return system ? kWmSysKeyDown : kWmKeyDown;
    }
    return system ? kWmSysKeyUp : kWmKeyUp;
}

void ModifierState::Apply(const OlvaneEventMsg& event) {
    if (!IsKeyMessage(event.message)) {
        return;
    }
    const auto vk = static_cast<std::uint8_t>(event.paramL & 0xFF);
    const bool down = IsKeyDownMessage(event.message);
    if (IsAlt(vk)) {
        alt_ = down;
    } else if (IsControl(vk)) {
        control_ = down;
    }
}

}  // namespace olvane::cli
