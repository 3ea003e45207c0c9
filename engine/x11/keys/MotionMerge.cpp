#include "keys/MotionMerge.h"

#include <X11/X.h>

namespace olvane::x11 {
namespace {

// Whether `time` comes before `than` on the server's clock, which wraps.
bool Before(std::uint32_t time, std::uint32_t than) {
    return static_cast<std::int32_t>(time - than) < 0;
}

}  // namespace

void MergeMotion(std::vector<CapturedInput>& recorded, std::vector<HeldMotion>& held,
                 const MergeMoment& moment) {
    std::vector<CapturedInput> merged;
    merged.reserve(recorded.size() + held.size());
    std::size_t next = 0;
    for (const CapturedInput& event : recorded) {
        while (next < held.size() && Before(held[next].input.time, event.time)) {
            merged.push_back(held[next++].input);
        }
        if (event.type == MotionNotify) {
            if (next < held.size() && held[next].input.time == event.time) {
                merged.push_back(held[next++].input);
            }
            continue;
        }
        merged.push_back(event);
    }
    while (next < held.size() &&
           (moment.last ||
            (moment.recordedUpTo && Before(held[next].input.time, *moment.recordedUpTo)) ||
            moment.nowNs - held[next].arrivedNs >= moment.holdNs)) {
        merged.push_back(held[next++].input);
    }
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(next));
    recorded = std::move(merged);
}

}  // namespace olvane::x11
