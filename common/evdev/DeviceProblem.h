#pragma once
// Why a device node cannot be used, told plainly: the node, the device's
// name, the reason and the fix, never a bare code. What the node's owner
// and mode say about the fix is looked up when the problem is found; the
// text itself is a pure function of that, for tests without a kernel.

#include <string>

namespace olvane::evdev {

struct DeviceProblem {
    enum class Use {
        Read,  // an event node to record from (or watch for keys)
        Play,  // /dev/uinput, to make the playback device with
    };

    std::string node;  // "/dev/input/event3", "/dev/uinput"
    std::string name;  // the device's name, where sysfs gives one
    int error = 0;     // errno of the failed open
    Use use = Use::Read;
    // The node's group, when its mode lets that group in ("input"); empty
    // when only its owner may use it.
    std::string group;
    // Whether the user is a member of `group` in the group database already,
    // though not in this login (added since it began).
    bool memberSinceLogin = false;

    // What opening `node` for `use` failing with `error` means here.
    static DeviceProblem Of(const std::string& node, const std::string& name, int error, Use use);

    // "cannot read /dev/input/event3 ("AT keyboard"): Permission denied; add
    // yourself to the input group, then log in again"
    std::string Text() const;
    bool Denied() const;
};

}  // namespace olvane::evdev
