#pragma once
// One event node (/dev/input/eventN) read through libevdev: opened without
// grabbing it, so the desktop goes on getting everything, and with the
// kernel stamping its events on CLOCK_MONOTONIC. A SYN_DROPPED (the reader
// fell behind) is mended by libevdev's resync, whose events come as any
// others, so that the keys a reader believes down are the ones that are.

#include <linux/input.h>

#include <bitset>
#include <functional>
#include <memory>
#include <string>

#include "DeviceKinds.h"

struct libevdev;

namespace olvane::evdev {

class InputDevice {
public:
    struct Opened {
        std::unique_ptr<InputDevice> device;
        int error = 0;  // errno of the open (EACCES where the user may not read it)
    };
    // Opens `node` non-blocking for reading.
    static Opened Open(const std::string& node);
    ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const std::string& Node() const { return node_; }
    std::string Name() const;
    std::string Phys() const;
    const DeviceKinds& Kinds() const { return kinds_; }
    int Fd() const { return fd_; }
    bool Has(unsigned type, unsigned code) const;
    // The axis's range and resolution; all 0 for an axis the device lacks.
    struct Axis {
        int minimum = 0;
        int maximum = 0;
        int resolution = 0;
    };
    Axis AbsoluteAxis(unsigned code) const;

    // The event's value as of the events handed out so far (an axis's
    // position, a light's state); 0 for a code the device lacks.
    int Value(unsigned type, unsigned code) const;
    // Down as of the events handed out so far (the kernel's state when the
    // device was opened, then every event read since).
    bool KeyDown(unsigned code) const;
    // The keys and buttons down in the kernel right now (EVIOCGKEY), past
    // anything not yet read; none when it cannot be asked.
    std::bitset<KEY_CNT> KeysDownNow() const;

    enum class ReadStatus {
        Drained,  // nothing more for now
        Gone,     // the device has gone (unplugged, destroyed): close it
    };
    // Hands every event ready now to `each`, SYN_REPORT included, with the
    // kernel's time. Never blocks.
    ReadStatus ReadAvailable(const std::function<void(const input_event&)>& each);

private:
    InputDevice(std::string node, int fd, libevdev* device);

    std::string node_;
    int fd_;
    libevdev* device_;
    DeviceKinds kinds_;
};

}  // namespace olvane::evdev
