#include "keys/RawValuators.h"

namespace olvane::x11 {

AxisValues XAndYOf(const XIValuatorState& valuators, const double* values) {
    AxisValues axes;
    const int bits = valuators.mask_len * 8;
    for (int axis = 0, next = 0; axis < bits && axis < 2; ++axis) {
        if (XIMaskIsSet(valuators.mask, axis)) {
            (axis == 0 ? axes.x : axes.y) = values[next++];
        }
    }
    return axes;
}

}  // namespace olvane::x11
