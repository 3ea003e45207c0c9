#pragma once

#include <cstdint>

namespace olvane {

// What the main window is doing; the overlay shows it.
enum AppState : std::int32_t { Idle = 0, Recording = 1, PlayingBack = 2 };

}  // namespace olvane
