#pragma once
// Drives the library through its C interface as olvane-cli does: the evdev
// backend selected, sessions started with the finished callback noted, and
// OlvaneEventFd waited on and dispatched until a session has finished.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::evdev::test {

class LibraryDriver {
public:
    // Selects the evdev backend (it must be the process's first use of the library).
    LibraryDriver();

    // A finished callback that notes the end, for RecordTo and PlaybackFrom.
    static void OnFinished();
    // Forgets the last end, before a session starts.
    void Expect();
    bool Finished() const;

    // Waits on OlvaneEventFd and dispatches, running `between` after each
    // dispatch, until a session has finished or `limit` has passed; true when
    // it finished.
    bool RunUntilFinished(std::chrono::milliseconds limit = std::chrono::seconds(20),
                          const std::function<void()>& between = {});
    // Dispatches for `span`.
    void RunFor(std::chrono::milliseconds span);

    static std::string Notes();
    static std::vector<OlvaneEventMsg> ReadMacro(const std::string& path);
    static void WriteMacro(const std::string& path, const std::vector<OlvaneEventMsg>& events);
};

// The event node of the playback device, "/dev/input/eventN"; none when no
// device of that name is there.
std::optional<std::string> PlaybackDeviceNode();

}  // namespace olvane::evdev::test
