#pragma once

#include "KeyState.h"

namespace olvane::win32 {

class PauseKeySource;

// The calling thread's key state, but for the Pause key while a recording
// runs, which follows the recorded input (see PauseKeySource).
class WindowsKeyState final : public KeyState {
public:
    explicit WindowsKeyState(const PauseKeySource& pause) : pause_(pause) {}

    std::int16_t KeyStateOf(int virtualKey) override;
    bool ReadKeyboardState(std::uint8_t (&table)[256]) override;
    bool WriteKeyboardState(const std::uint8_t (&table)[256]) override;

private:
    const PauseKeySource& pause_;
};

}  // namespace olvane::win32
