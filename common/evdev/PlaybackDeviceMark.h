#pragma once
// How Olvane's playback device is marked, so that a process that reads the
// devices (a recording, the Ctrl+Esc watch, the program's hot keys) passes
// over the one its own library plays through: otherwise a macro's own
// Ctrl+Esc would cancel it and a recording made while it plays would take
// its events twice. The mark is the device's phys, which sysfs shows
// before the node is opened.

#include <string>

namespace olvane::evdev {

// What the playback device calls itself.
inline constexpr const char* kPlaybackDeviceName = "Olvane playback";

// "olvane-playback/<pid>": the phys of the playback device of this process.
std::string OwnPlaybackPhys();

}  // namespace olvane::evdev
