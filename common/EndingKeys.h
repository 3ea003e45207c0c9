#pragma once
// The keys of the gestures by which a program, rather than the library, learns
// that the user wants the sessions ended: still held when it ends them and let
// go only afterwards. Handed to EndSessionsWithKeys, so that a recording leaves
// their presses out instead of playing them again. Windows virtual-key codes.

#include <cstdint>
#include <vector>

namespace olvane {

using EndingKeys = std::vector<std::int32_t>;

// Alt+F4 on the program's window.
inline const EndingKeys kCloseWindowKeys = {0x12, 0x73};
// Escape or Enter on its dialog, which end it as its Cancel and OK do.
inline const EndingKeys kCancelDialogKeys = {0x1B};
inline const EndingKeys kAcceptDialogKeys = {0x0D};
// Control+C on its terminal (SIGINT, CTRL_C_EVENT) and Control+Break.
inline const EndingKeys kInterruptKeys = {0x11, 'C'};
inline const EndingKeys kBreakKeys = {0x11, 0x03};

}  // namespace olvane
