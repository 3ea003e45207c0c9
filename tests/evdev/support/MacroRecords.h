#pragma once
// Macro records as the kernel tests write and expect them, with the format's
// own numbers (docs/macro-format.md) rather than the library's tables.

#include <cstdint>
#include <ostream>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::evdev::test {

// A record without its time, for exact comparisons.
struct Record {
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;
    std::uint32_t paramH = 0;
    std::uint32_t hwnd = 0;
    friend bool operator==(const Record&, const Record&) = default;
};

inline constexpr std::uint32_t kAnywhere = 0x80000000u;  // where the pointer is

inline Record KeyDown(std::uint8_t vk, std::uint8_t scan, bool extended = false) {
    return {0x0100, vk | (std::uint32_t{scan} << 8), 1u | (extended ? 0x8000u : 0u), 0};
}
inline Record KeyUp(std::uint8_t vk, std::uint8_t scan, bool extended = false) {
    return {0x0101, vk | (std::uint32_t{scan} << 8), 1u | (extended ? 0x8000u : 0u), 0};
}
inline Record SysKey(const Record& key) {
    return {key.message + 4, key.paramL, key.paramH, 0};
}
inline Record Mouse(std::uint32_t message, std::uint32_t x = kAnywhere, std::uint32_t y = kAnywhere,
                    std::uint32_t hwnd = 0) {
    return {message, x, y, hwnd};
}
inline Record Motion(std::int32_t dx, std::int32_t dy) {
    return {0x00FF, static_cast<std::uint32_t>(dx), static_cast<std::uint32_t>(dy), 0};
}
inline OlvaneEventMsg At(const Record& record, std::uint32_t time) {
    return {record.message, record.paramL, record.paramH, time, record.hwnd};
}

inline std::vector<Record> RecordsOf(const std::vector<OlvaneEventMsg>& events) {
    std::vector<Record> records;
    for (const OlvaneEventMsg& event : events) {
        records.push_back({event.message, event.paramL, event.paramH, event.hwnd});
    }
    return records;
}

inline void PrintTo(const Record& record, std::ostream* out) {
    *out << std::hex << "{0x" << record.message << ", 0x" << record.paramL << ", 0x"
         << record.paramH << ", 0x" << record.hwnd << "}" << std::dec;
}

}  // namespace olvane::evdev::test
