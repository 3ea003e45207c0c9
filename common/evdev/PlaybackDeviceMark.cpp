#include "PlaybackDeviceMark.h"

#include <unistd.h>

namespace olvane::evdev {

std::string OwnPlaybackPhys() {
    return "olvane-playback/" + std::to_string(getpid());
}

}  // namespace olvane::evdev
