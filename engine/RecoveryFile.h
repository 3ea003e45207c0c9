#pragma once
// Where a recording goes when its macro file cannot be written, so it is never lost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "platform/HookTypes.h"

namespace olvane {

enum class RecordingOutcome : std::int32_t {
    Written = OLVANE_RECORDING_WRITTEN,
    Recovered = OLVANE_RECORDING_RECOVERED,
    Lost = OLVANE_RECORDING_LOST,
};

struct RecordingResult {
    RecordingOutcome outcome = RecordingOutcome::Written;
    std::string recoveryPath;  // set when Recovered
};

// The folders tried in turn: the user's own state folder for the program, then
// the system's temporary folder.
std::vector<std::string> RecoveryFolders();

// The part of a recovery file's name taken from the target: its name without
// folder and extension, every ASCII character but letters, digits, '-', '_' and
// '.' made '_' (the target's own name may be what made its write fail), as
// every byte that is not part of a UTF-8 character; characters outside ASCII
// kept. No leading dot, at most kMaxRecoveryStem bytes, cut between
// characters; "recording" when nothing is left. Folders and paths are UTF-8.
inline constexpr std::size_t kMaxRecoveryStem = 64;
std::string RecoveryFileStem(const std::string& target);

// Writes the events as a macro file in the first recovery folder that takes it,
// named after `target` and the time. Recovered with its path, or Lost.
RecordingResult KeepInRecoveryFile(const std::string& target, const EVENTMSG* events,
                                   std::size_t count);

}  // namespace olvane
