#include "keys/VirtualKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>
#include <optional>

namespace olvane::x11 {

using namespace keys;

namespace {

struct KeysymRow {
    std::uint32_t keysym;
    std::uint8_t vk;
};

// Ranges (letters, digits, F keys, keypad digits) are handled in code. Where two
// keysyms share a code, the first row is the one KeysymOfVk returns.
constexpr std::array kKeysyms = std::to_array<KeysymRow>({
    {XK_space, 0x20},
    {XK_BackSpace, 0x08},
    {XK_Tab, 0x09},
    {XK_ISO_Left_Tab, 0x09},
    {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D},
    {XK_Pause, 0x13},
    {XK_Scroll_Lock, 0x91},
    {XK_Escape, 0x1B},
    {XK_Delete, 0x2E},
    {XK_Home, 0x24},
    {XK_Left, 0x25},
    {XK_Up, 0x26},
    {XK_Right, 0x27},
    {XK_Down, 0x28},
    {XK_Prior, 0x21},
    {XK_Next, 0x22},
    {XK_End, 0x23},
    {XK_Select, 0x29},
    {XK_Print, 0x2C},
    {XK_Sys_Req, 0x2C},
    {XK_Execute, 0x2B},
    {XK_Insert, 0x2D},
    {XK_Menu, 0x5D},
    {XK_Help, 0x2F},
    {XK_Break, 0x03},
    {XK_Num_Lock, 0x90},
    {XK_KP_Home, 0x24},
    {XK_KP_Left, 0x25},
    {XK_KP_Up, 0x26},
    {XK_KP_Right, 0x27},
    {XK_KP_Down, 0x28},
    {XK_KP_Prior, 0x21},
    {XK_KP_Next, 0x22},
    {XK_KP_End, 0x23},
    {XK_KP_Begin, 0x0C},
    {XK_KP_Insert, 0x2D},
    {XK_KP_Delete, 0x2E},
    {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},
    {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    {XK_Shift_L, 0x10},
    {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},
    {XK_Caps_Lock, 0x14},
    {XK_Alt_L, 0x12},
    {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},
    {XK_Meta_R, 0x12},
    {XK_ISO_Level3_Shift, 0x12},  // AltGr is the right Alt key on Windows
    {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},
    {XF86XK_AudioMute, 0xAD},
    {XF86XK_AudioLowerVolume, 0xAE},
    {XF86XK_AudioRaiseVolume, 0xAF},
    {XF86XK_AudioNext, 0xB0},
    {XF86XK_AudioPrev, 0xB1},
    {XF86XK_AudioStop, 0xB2},
    {XF86XK_AudioPlay, 0xB3},
    {XF86XK_Mail, 0xB4},
    {XF86XK_Calculator, 0xB7},
    {XF86XK_Back, 0xA6},
    {XF86XK_Forward, 0xA7},
    {XF86XK_Refresh, 0xA8},
    {XF86XK_Stop, 0xA9},
    {XF86XK_Search, 0xAA},
    {XF86XK_Favorites, 0xAB},
    {XF86XK_HomePage, 0xAC},
    {XF86XK_Sleep, 0x5F},
});

}  // namespace

std::uint8_t VkOfKeysym(std::uint32_t keysym) {
    if (keysym >= XK_a && keysym <= XK_z) {
        return static_cast<std::uint8_t>(keysym - XK_a + 'A');
    }
    if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9)) {
        return static_cast<std::uint8_t>(keysym);
    }
    if (keysym >= XK_F1 && keysym <= XK_F24) {
        return static_cast<std::uint8_t>(0x70 + (keysym - XK_F1));
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return static_cast<std::uint8_t>(0x60 + (keysym - XK_KP_0));
    }
    for (const KeysymRow& row : kKeysyms) {
        if (row.keysym == keysym) {
            return row.vk;
        }
    }
    return 0;
}

std::uint32_t KeysymOfVk(std::uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') {
        return XK_a + (vk - 'A');
    }
    if (vk >= '0' && vk <= '9') {
        return vk;
    }
    if (vk >= 0x70 && vk <= 0x87) {
        return XK_F1 + (vk - 0x70);
    }
    if (vk >= 0x60 && vk <= 0x69) {
        return XK_KP_0 + (vk - 0x60);
    }
    switch (vk) {
        case kVkLShift:
            return XK_Shift_L;
        case kVkRShift:
            return XK_Shift_R;
        case kVkLControl:
            return XK_Control_L;
        case kVkRControl:
            return XK_Control_R;
        case kVkLMenu:
            return XK_Alt_L;
        case kVkRMenu:
            return XK_Alt_R;
        default:
            break;
    }
    for (const KeysymRow& row : kKeysyms) {
        if (row.vk == vk) {
            return row.keysym;
        }
    }
    return 0;
}

std::optional<ScanCode> ScanCodeOfKeysym(std::uint32_t keysym) {
    switch (keysym) {
        case XK_Shift_L:
            return ScanCodeOfVk(kVkLShift);
        case XK_Shift_R:
            return ScanCodeOfVk(kVkRShift);
        case XK_Control_L:
            return ScanCodeOfVk(kVkLControl);
        case XK_Control_R:
            return ScanCodeOfVk(kVkRControl);
        case XK_Alt_L:
        case XK_Meta_L:
            return ScanCodeOfVk(kVkLMenu);
        case XK_Alt_R:
        case XK_Meta_R:
        case XK_ISO_Level3_Shift:
            return ScanCodeOfVk(kVkRMenu);
        default:
            return std::nullopt;
    }
}

}  // namespace olvane::x11
