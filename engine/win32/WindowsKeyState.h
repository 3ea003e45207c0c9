#pragma once

#include "KeyState.h"

namespace olvane::win32 {

class LowLevelInput;

// The calling thread's key state. With low-level recording the Pause key is
// taken from the hooked input instead: the thread's own state only changes
// with the messages it retrieves, and the user's keys go to other programs.
class WindowsKeyState final : public KeyState {
public:
    // lowLevel: the hooks whose Pause state counts while they record, or null.
    explicit WindowsKeyState(const LowLevelInput* lowLevel_) : lowLevel(lowLevel_) {}

    std::int16_t KeyStateOf(int virtualKey) override;
    bool ReadKeyboardState(std::uint8_t (&table)[256]) override;
    bool WriteKeyboardState(const std::uint8_t (&table)[256]) override;

private:
    const LowLevelInput* lowLevel;
};

}  // namespace olvane::win32
