#pragma once
// One kernel input event as the tests compare them: its type, code and value
// (what a device sent), and the same with the time the kernel stamped on it.

#include <chrono>
#include <cstdint>
#include <ostream>

namespace olvane::evdev::test {

struct InputEvent {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct StampedEvent {
    InputEvent event;
    // On the clock the reader asked the kernel for (CLOCK_MONOTONIC by default).
    std::chrono::microseconds time{0};
};

// As "EV_KEY 30 1", for the messages of failed comparisons.
void PrintTo(const InputEvent& event, std::ostream* out);
inline std::ostream& operator<<(std::ostream& out, const InputEvent& event) {
    PrintTo(event, &out);
    return out;
}

}  // namespace olvane::evdev::test
