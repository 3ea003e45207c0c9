#include "WindowsKeyState.h"

#include <windows.h>

#include "PauseKeySource.h"

namespace olvane::win32 {

std::int16_t WindowsKeyState::KeyStateOf(int virtualKey) {
    // While recording only the stop key is asked, and it may be any key.
    if (pause_.Recording()) {
        return pause_.KeyDown(virtualKey) ? static_cast<std::int16_t>(-0x8000) : std::int16_t{0};
    }
    return GetKeyState(virtualKey);
}

bool WindowsKeyState::ReadKeyboardState(std::uint8_t (&table)[256]) {
    return GetKeyboardState(table) != 0;
}

bool WindowsKeyState::WriteKeyboardState(const std::uint8_t (&table)[256]) {
    // The system's declaration takes a non-const table that it only reads.
    BYTE copy[256];
    for (int i = 0; i < 256; ++i) {
        copy[i] = table[i];
    }
    return SetKeyboardState(copy) != 0;
}

}  // namespace olvane::win32
