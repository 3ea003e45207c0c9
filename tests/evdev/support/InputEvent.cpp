#include "InputEvent.h"

#include <linux/input.h>

namespace olvane::evdev::test {

void PrintTo(const InputEvent& event, std::ostream* out) {
    switch (event.type) {
        case EV_SYN:
            *out << "EV_SYN";
            break;
        case EV_KEY:
            *out << "EV_KEY";
            break;
        case EV_REL:
            *out << "EV_REL";
            break;
        case EV_ABS:
            *out << "EV_ABS";
            break;
        case EV_MSC:
            *out << "EV_MSC";
            break;
        default:
            *out << "type " << event.type;
    }
    *out << ' ' << event.code << ' ' << event.value;
}

}  // namespace olvane::evdev::test
