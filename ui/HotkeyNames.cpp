#include "HotkeyNames.h"

#include <cstdio>

namespace olvane {
namespace {

struct NamedKey {
    std::uint16_t virtualKey;
    const char* name;
};

// Letters, digits, the keypad's digits and the function keys are ranges below.
constexpr NamedKey kNamedKeys[] = {
    {0x03, "Break"},     {0x08, "Backspace"},   {0x09, "Tab"},
    {0x0C, "Clear"},     {0x0D, "Enter"},       {0x13, "Pause"},
    {0x14, "Caps Lock"}, {0x1B, "Esc"},         {0x20, "Space"},
    {0x21, "Page Up"},   {0x22, "Page Down"},   {0x23, "End"},
    {0x24, "Home"},      {0x25, "Left"},        {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},        {0x2C, "Print Screen"},
    {0x2D, "Insert"},    {0x2E, "Delete"},      {0x2F, "Help"},
    {0x5D, "Menu"},      {0x6A, "Num *"},       {0x6B, "Num +"},
    {0x6D, "Num -"},     {0x6E, "Num ."},       {0x6F, "Num /"},
    {0x90, "Num Lock"},  {0x91, "Scroll Lock"}, {0xBA, ";"},
    {0xBB, "="},         {0xBC, ","},           {0xBD, "-"},
    {0xBE, "."},         {0xBF, "/"},           {0xC0, "`"},
    {0xDB, "["},         {0xDC, "\\"},          {0xDD, "]"},
    {0xDE, "'"},
};

std::string KeyName(std::uint16_t vk) {
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        return std::string(1, static_cast<char>(vk));
    }
    if (vk >= 0x60 && vk <= 0x69) {
        return "Num " + std::to_string(vk - 0x60);
    }
    if (vk >= 0x70 && vk <= 0x87) {
        return "F" + std::to_string(vk - 0x70 + 1);
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == vk) {
            return key.name;
        }
    }
    char code[16];
    std::snprintf(code, sizeof code, "Key 0x%02X", static_cast<unsigned>(vk));
    return code;
}

}  // namespace

std::string HotkeyName(const HotkeySpec& hotkey) {
    if (hotkey.virtualKey == 0) {
        return {};
    }
    std::string name;
    if ((hotkey.modifiers & kModControl) != 0) {
        name += "Control+";
    }
    if ((hotkey.modifiers & kModShift) != 0) {
        name += "Shift+";
    }
    if ((hotkey.modifiers & kModAlt) != 0) {
        name += "Alt+";
    }
    return name + KeyName(hotkey.virtualKey);
}

bool IsTypingKey(std::uint16_t vk) {
    const bool character = (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
                           (vk >= 0x60 && vk <= 0x6F && vk != 0x6C) ||  // the keypad's
                           (vk >= 0xBA && vk <= 0xC0) || (vk >= 0xDB && vk <= 0xDF) ||
                           vk == 0xE2;  // the extra key of European keyboards
    const bool editing = vk == 0x08 || vk == 0x09 || vk == 0x0D || vk == 0x20;
    return character || editing;
}

}  // namespace olvane
