#include "DeviceKinds.h"

#include <linux/input.h>

#include <vector>

namespace olvane::evdev {
namespace {

bool AnyKey(const HasCode& has, unsigned first, unsigned last) {
    for (unsigned code = first; code <= last; ++code) {
        if (has(EV_KEY, code)) {
            return true;
        }
    }
    return false;
}

}  // namespace

DeviceKinds KindsOf(const HasCode& has) {
    DeviceKinds kinds;
    kinds.keyboard = AnyKey(has, KEY_ESC, BTN_MISC - 1);
    const bool touchSurface =
        has(EV_ABS, ABS_MT_POSITION_X) || has(EV_KEY, BTN_TOOL_FINGER) ||
        (has(EV_KEY, BTN_TOUCH) && has(EV_ABS, ABS_X) && !has(EV_KEY, BTN_TOOL_PEN));
    kinds.touch = touchSurface;
    const bool mouseButtons = AnyKey(has, BTN_LEFT, BTN_TASK);
    kinds.absolutePointer = !touchSurface && has(EV_ABS, ABS_X) && has(EV_ABS, ABS_Y) &&
                            (mouseButtons || has(EV_KEY, BTN_TOOL_PEN));
    kinds.mouse = (has(EV_REL, REL_X) && has(EV_REL, REL_Y)) || has(EV_REL, REL_WHEEL) ||
                  has(EV_REL, REL_HWHEEL) ||
                  (mouseButtons && !touchSurface && !kinds.absolutePointer);
    return kinds;
}

std::string KindsText(const DeviceKinds& kinds) {
    std::vector<const char*> names;
    if (kinds.keyboard) {
        names.push_back("keyboard");
    }
    if (kinds.mouse) {
        names.push_back("mouse");
    }
    if (kinds.absolutePointer) {
        names.push_back("absolute pointer");
    }
    if (kinds.touch) {
        names.push_back("touch surface");
    }
    if (names.empty()) {
        return "other";
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace olvane::evdev
