#pragma once
// What sysfs says of an event node's device without the node being opened
// (everyone may read it): its name, its phys (where our own playback device
// is told apart) and its capabilities. Enough to name a device that may not
// be read, and to know whether it would matter.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "DeviceKinds.h"

namespace olvane::evdev {

struct NodeFacts {
    std::string name;  // empty when sysfs has none
    std::string phys;
    DeviceKinds kinds;
};

// The facts of /dev/input/<node> ("event3") from `sysfsClass`/<node>/device.
NodeFacts ReadNodeFacts(const std::string& node,
                        const std::string& sysfsClass = "/sys/class/input");

// A capability bitmap as sysfs writes it: hexadecimal words of `wordBits`
// bits, the highest first, separated by blanks ("120013", "10000 0 0 0").
// The bits set, by number.
std::vector<bool> ParseCapabilityBitmap(std::string_view text, std::size_t wordBits = 64);

}  // namespace olvane::evdev
