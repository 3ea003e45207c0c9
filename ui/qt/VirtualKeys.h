#pragma once
// Hot keys are stored as Windows virtual-key codes on every platform, so a
// settings file means the same keys everywhere; Qt's keys are mapped to them.

#include <cstdint>

namespace olvane {

// The virtual-key code of a Qt::Key (keypad true when the key came from the
// numeric keypad), or 0 when the key has none. Shifted symbols give the key
// that carries them on a US layout ('!' gives '1').
std::uint8_t VirtualKeyFromQtKey(int qtKey, bool keypad);

// The Qt::Key that shows virtualKey to the user, or 0 when there is none;
// keypad is set for the numeric keypad's keys.
int QtKeyFromVirtualKey(std::uint8_t virtualKey, bool& keypad);

}  // namespace olvane
