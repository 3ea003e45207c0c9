#pragma once
// The one device that playback goes through: a uinput device with every key,
// the mouse buttons, both wheels with their high-resolution forms, relative
// motion and an absolute axis pair over the desktop's size (libinput takes
// such a device as a keyboard and as a pointer that moves both ways), marked
// as this process's own (PlaybackDeviceMark.h).
//
// A compositor takes a new device in a moment after it appears, and drops
// what the device sends before that. So the device shows lights: it starts
// with Num, Caps and Scroll Lock lit, and whatever state the desktop gives
// its keyboards is a change that the kernel hands back to us. The desktop
// sets them when it opens the device and again once its keymap is in place,
// which is when it takes keys: Ready() says so after the second setting, or
// kReadyAfterOneMs after a first that no second follows, or kReadyUnseenMs
// after the start when nobody sets them (a text console, a desktop that
// leaves the lights alone). And a device that goes takes with it what its
// readers have not read yet: the device is destroyed kLingerMs after its last
// event (Retire), never sooner.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceProblem.h"
#include "EventTranslation.h"

struct libevdev_uinput;

namespace olvane::evdev {

class VirtualDevice {
public:
    // Measured with sway 1.7 in the test VM (docs/architecture.md): the lights
    // are set when sway opens the device, 0.15 to 0.2 s after it appears, and
    // again 0.16 to 0.41 s later, by when keys land.
    static constexpr std::int64_t kReadyAfterOneMs = 400;
    static constexpr std::int64_t kReadyUnseenMs = 1000;
    static constexpr std::int64_t kLingerMs = 200;

    struct Made {
        std::unique_ptr<VirtualDevice> device;
        std::optional<DeviceProblem> problem;  // when it could not be made
    };
    // axes: the desktop's size, none when unknown (the axes then span
    // 0..32767 and nothing moves on them).
    static Made Make(std::optional<DesktopSize> axes);
    // Destroys the device at once (Retire first: what is unread is lost).
    ~VirtualDevice();
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    // Its event node, "/dev/input/eventN" (empty if the kernel did not say).
    const std::string& Node() const { return node_; }
    // Readable when the desktop has set the lights: call TakeDesktopEvents.
    int Fd() const { return fd_; }
    void TakeDesktopEvents();
    bool Ready() const;
    // The monotonic instant (ns) at which Ready() becomes true if nothing comes.
    std::int64_t ReadyByNs() const;
    // How many times the desktop has set the lights so far.
    int LightSettings() const { return settings_; }

    // Writes the events; 0, or the errno of the write (ENODEV: the device has gone).
    int Write(const std::vector<DeviceEvent>& events);
    // Waits until kLingerMs have passed since the last write.
    void Retire() const;
    // The monotonic instant (ns) at which Retire would return at once.
    std::int64_t RetiredByNs() const { return lastWriteNs_ + kLingerMs * 1'000'000; }

private:
    // Takes the device and its /dev/uinput descriptor (non-blocking: the
    // lights the desktop sets are read without waiting).
    VirtualDevice(libevdev_uinput* device, int fd);
    void LightAll();

    libevdev_uinput* device_;
    int fd_;
    std::string node_;
    std::int64_t madeNs_ = 0;
    std::int64_t lastSettingNs_ = 0;
    std::int64_t lastWriteNs_ = 0;
    int settings_ = 0;
};

}  // namespace olvane::evdev
