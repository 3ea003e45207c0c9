#pragma once
// The words of the text form, shared by its writer and its reader.

#include <array>
#include <cstdint>
#include <string_view>

#include "MessageKinds.h"

namespace olvane::cli::text {

inline constexpr std::string_view kFormatName = "olvane-macro-text";
inline constexpr int kFormatVersion = 1;

inline constexpr std::int64_t kWheelNotch = 120;

// The words of the records' kinds that are not named after a button or a key.
inline constexpr std::string_view kMoveWord = "move";      // to a screen position
inline constexpr std::string_view kMoveByWord = "moveby";  // relative motion, by a distance

struct Button {
    std::string_view name;
    std::uint32_t down;  // then up and double-click: down + 1, down + 2
    std::uint32_t hwnd;  // what the record's hwnd holds
};

inline constexpr std::array kButtons = std::to_array<Button>({
    {"left", kWmLButtonDown, 0},
    {"right", kWmRButtonDown, 0},
    {"middle", kWmMButtonDown, 0},
    {"x1", kWmXButtonDown, kXButton1},
    {"x2", kWmXButtonDown, kXButton2},
});

// What the three records of a button are called.
inline constexpr std::array<std::string_view, 3> kButtonActions = {"down", "up", "dblclick"};

struct WheelDirection {
    std::string_view name;
    std::uint32_t message;
    int sign;
};

inline constexpr std::array kWheelDirections = std::to_array<WheelDirection>({
    {"up", kWmMouseWheel, 1},
    {"down", kWmMouseWheel, -1},
    {"right", kWmMouseHWheel, 1},
    {"left", kWmMouseHWheel, -1},
});

// Fields a line may set outright, after what its name implies.
inline constexpr std::string_view kScanField = "scan";
inline constexpr std::string_view kExtendedField = "ext";
inline constexpr std::string_view kMessageField = "message";
inline constexpr std::string_view kParamLField = "paramL";
inline constexpr std::string_view kParamHField = "paramH";
inline constexpr std::string_view kHwndField = "hwnd";

inline constexpr std::uint32_t kExtendedFlag = 0x8000;
inline constexpr std::uint32_t kRepeatOnce = 1;

}  // namespace olvane::cli::text
