#pragma once
// The raw motion of a recording that takes the pointer's motion as distances,
// merged into the recorded events (RECORD's), which come on another connection
// and often behind it. Display-free.
//
// The recorded events hold the pointer's own moves (MotionNotify), one for
// each motion of a device, in their true order among the keys and buttons;
// they are not recorded themselves, but each stands for the raw motion of its
// millisecond, the first for the first: that raw motion takes its place. A raw
// motion of an earlier millisecond than a recorded event goes before it (its
// move was in an earlier batch, or it had none: the pointer stood at an edge).
// A raw motion of the last millisecond the recorded events have come to, or
// of a later one, waits for its move, unless the merge is the last (the
// recording ends) or it has waited `holdNs`.

#include <cstdint>
#include <optional>
#include <vector>

#include "keys/CapturedInput.h"

namespace olvane::x11 {

struct HeldMotion {
    CapturedInput input;     // of type kRawMotion
    std::int64_t arrivedNs;  // when it was read, on the monotonic clock
};

struct MergeMoment {
    // The server time of the latest recorded event seen, this batch's or an
    // earlier one's; none before the first.
    std::optional<std::uint32_t> recordedUpTo;
    std::int64_t nowNs = 0;
    std::int64_t holdNs = 0;
    bool last = false;  // nothing more will be recorded: every motion goes
};

// Replaces `recorded` (a batch, in the order the server sent it) by the merged
// sequence, without the pointer's moves; the motion that goes in leaves `held`.
void MergeMotion(std::vector<CapturedInput>& recorded, std::vector<HeldMotion>& held,
                 const MergeMoment& moment);

}  // namespace olvane::x11
