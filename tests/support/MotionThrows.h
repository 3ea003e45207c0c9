#pragma once
// The mouse's motion of the relative-motion tests on every platform: both ways
// on both axes, single pixels, then a long throw. The macros recorded on X11
// and under Wine in tests/data hold Throws(60).

#include <ostream>
#include <vector>

#include "MessageKinds.h"

namespace olvane {

// For the tests' messages; found beside Motion by argument lookup.
inline void PrintTo(const Motion& motion, std::ostream* out) {
    *out << "(" << motion.dx << ", " << motion.dy << ")";
}

}  // namespace olvane

namespace olvane::test {

inline std::vector<Motion> Throws(int count) {
    std::vector<Motion> motions;
    for (int i = 0; i < count; ++i) {
        const Motion motion{(i * 7) % 23 - 11, (i * 5) % 17 - 8};
        motions.push_back(motion == Motion{} ? Motion{1, 0} : motion);
    }
    motions.push_back({300, -200});
    return motions;
}

// The relative motion of a macro, in order.
inline std::vector<Motion> MotionsOf(const std::vector<OlvaneEventMsg>& events) {
    std::vector<Motion> motions;
    for (const OlvaneEventMsg& event : events) {
        if (event.message == kRelativeMotion) {
            motions.push_back(MotionOf(event));
        }
    }
    return motions;
}

inline Motion Sum(const std::vector<Motion>& motions) {
    Motion sum;
    for (const Motion& motion : motions) {
        sum.dx += motion.dx;
        sum.dy += motion.dy;
    }
    return sum;
}

}  // namespace olvane::test
