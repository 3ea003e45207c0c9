#include "keys/KeyPositions.h"

#include <array>

namespace olvane::keys {
namespace {

struct ScanRow {
    std::uint8_t scan;
    bool extended;
    std::uint8_t vk;
};

// A US keyboard, keypad digits as with Num Lock on. Where two keys share a code,
// the first row is the one ScanCodeOfVk returns.
constexpr std::array kPositions = std::to_array<ScanRow>({
    {0x01, false, 0x1B}, {0x02, false, '1'},  {0x03, false, '2'},  {0x04, false, '3'},
    {0x05, false, '4'},  {0x06, false, '5'},  {0x07, false, '6'},  {0x08, false, '7'},
    {0x09, false, '8'},  {0x0A, false, '9'},  {0x0B, false, '0'},  {0x0C, false, 0xBD},
    {0x0D, false, 0xBB}, {0x0E, false, 0x08}, {0x0F, false, 0x09}, {0x10, false, 'Q'},
    {0x11, false, 'W'},  {0x12, false, 'E'},  {0x13, false, 'R'},  {0x14, false, 'T'},
    {0x15, false, 'Y'},  {0x16, false, 'U'},  {0x17, false, 'I'},  {0x18, false, 'O'},
    {0x19, false, 'P'},  {0x1A, false, 0xDB}, {0x1B, false, 0xDD}, {0x1C, false, 0x0D},
    {0x1D, false, 0x11}, {0x1E, false, 'A'},  {0x1F, false, 'S'},  {0x20, false, 'D'},
    {0x21, false, 'F'},  {0x22, false, 'G'},  {0x23, false, 'H'},  {0x24, false, 'J'},
    {0x25, false, 'K'},  {0x26, false, 'L'},  {0x27, false, 0xBA}, {0x28, false, 0xDE},
    {0x29, false, 0xC0}, {0x2A, false, 0x10}, {0x2B, false, 0xDC}, {0x2C, false, 'Z'},
    {0x2D, false, 'X'},  {0x2E, false, 'C'},  {0x2F, false, 'V'},  {0x30, false, 'B'},
    {0x31, false, 'N'},  {0x32, false, 'M'},  {0x33, false, 0xBC}, {0x34, false, 0xBE},
    {0x35, false, 0xBF}, {0x36, false, 0x10}, {0x37, false, 0x6A}, {0x38, false, 0x12},
    {0x39, false, 0x20}, {0x3A, false, 0x14}, {0x3B, false, 0x70}, {0x3C, false, 0x71},
    {0x3D, false, 0x72}, {0x3E, false, 0x73}, {0x3F, false, 0x74}, {0x40, false, 0x75},
    {0x41, false, 0x76}, {0x42, false, 0x77}, {0x43, false, 0x78}, {0x44, false, 0x79},
    {0x45, false, 0x13}, {0x45, true, 0x90},  {0x46, false, 0x91}, {0x46, true, 0x03},
    {0x47, true, 0x24},  {0x48, true, 0x26},  {0x49, true, 0x21},  {0x4B, true, 0x25},
    {0x4D, true, 0x27},  {0x4F, true, 0x23},  {0x50, true, 0x28},  {0x51, true, 0x22},
    {0x52, true, 0x2D},  {0x53, true, 0x2E},  {0x47, false, 0x67}, {0x48, false, 0x68},
    {0x49, false, 0x69}, {0x4A, false, 0x6D}, {0x4B, false, 0x64}, {0x4C, false, 0x65},
    {0x4D, false, 0x66}, {0x4E, false, 0x6B}, {0x4F, false, 0x61}, {0x50, false, 0x62},
    {0x51, false, 0x63}, {0x52, false, 0x60}, {0x53, false, 0x6E}, {0x56, false, 0xE2},
    {0x57, false, 0x7A}, {0x58, false, 0x7B}, {0x59, false, 0x92}, {0x64, false, 0x7C},
    {0x65, false, 0x7D}, {0x66, false, 0x7E}, {0x67, false, 0x7F}, {0x68, false, 0x80},
    {0x69, false, 0x81}, {0x6A, false, 0x82}, {0x6B, false, 0x83}, {0x6C, false, 0x84},
    {0x6D, false, 0x85}, {0x6E, false, 0x86}, {0x76, false, 0x87}, {0x70, false, 0x15},
    {0x79, false, 0x1C}, {0x7B, false, 0x1D}, {0x73, false, 0xC1}, {0x7E, false, 0xC2},
    {0x7D, false, 0xDC}, {0x72, false, 0x15}, {0x71, false, 0x19}, {0x1C, true, 0x0D},
    {0x1D, true, 0x11},  {0x35, true, 0x6F},  {0x37, true, 0x2C},  {0x38, true, 0x12},
    {0x5B, true, 0x5B},  {0x5C, true, 0x5C},  {0x5D, true, 0x5D},  {0x5F, true, 0x5F},
    {0x20, true, 0xAD},  {0x2E, true, 0xAE},  {0x30, true, 0xAF},  {0x19, true, 0xB0},
    {0x10, true, 0xB1},  {0x24, true, 0xB2},  {0x22, true, 0xB3},  {0x6C, true, 0xB4},
    {0x6D, true, 0xB5},  {0x6B, true, 0xB6},  {0x21, true, 0xB7},  {0x6A, true, 0xA6},
    {0x69, true, 0xA7},  {0x67, true, 0xA8},  {0x68, true, 0xA9},  {0x65, true, 0xAA},
    {0x66, true, 0xAB},  {0x32, true, 0xAC},
});

}  // namespace

std::uint8_t VkOfScanCode(ScanCode scan) {
    for (const ScanRow& row : kPositions) {
        if (row.scan == scan.code && row.extended == scan.extended) {
            return row.vk;
        }
    }
    return 0;
}

std::uint8_t VkOfKeypadWithoutNumLock(ScanCode scan) {
    if (scan.extended) {
        return 0;
    }
    switch (scan.code) {
        case 0x47:
            return 0x24;  // VK_HOME
        case 0x48:
            return 0x26;  // VK_UP
        case 0x49:
            return 0x21;  // VK_PRIOR
        case 0x4B:
            return 0x25;  // VK_LEFT
        case 0x4C:
            return 0x0C;  // VK_CLEAR
        case 0x4D:
            return 0x27;  // VK_RIGHT
        case 0x4F:
            return 0x23;  // VK_END
        case 0x50:
            return 0x28;  // VK_DOWN
        case 0x51:
            return 0x22;  // VK_NEXT
        case 0x52:
            return 0x2D;  // VK_INSERT
        case 0x53:
            return 0x2E;  // VK_DELETE
        default:
            return 0;
    }
}

std::optional<ScanCode> ScanCodeOfVk(std::uint8_t vk) {
    switch (vk) {
        case kVkLShift:
            return ScanCode{0x2A, false};
        case kVkRShift:
            return ScanCode{0x36, false};
        case kVkLControl:
            return ScanCode{0x1D, false};
        case kVkRControl:
            return ScanCode{0x1D, true};
        case kVkLMenu:
            return ScanCode{0x38, false};
        case kVkRMenu:
            return ScanCode{0x38, true};
        default:
            break;
    }
    for (const ScanRow& row : kPositions) {
        if (row.vk == vk) {
            return ScanCode{row.scan, row.extended};
        }
    }
    return std::nullopt;
}

std::uint8_t SidedVk(std::uint8_t vk, ScanCode scan) {
    switch (vk) {
        case kVkShift:
            return scan.code == 0x36 ? kVkRShift : kVkLShift;
        case kVkControl:
            return scan.extended ? kVkRControl : kVkLControl;
        case kVkMenu:
            return scan.extended ? kVkRMenu : kVkLMenu;
        default:
            return 0;
    }
}

std::uint8_t GenericVk(std::uint8_t vk) {
    switch (vk) {
        case kVkLShift:
        case kVkRShift:
            return kVkShift;
        case kVkLControl:
        case kVkRControl:
            return kVkControl;
        case kVkLMenu:
        case kVkRMenu:
            return kVkMenu;
        default:
            return vk;
    }
}

}  // namespace olvane::keys
