#pragma once
// Every input device of the kinds asked for, read without grabbing, and the
// ones plugged in later: the device layer that the library's recorder and
// cancel watch and the program's hot keys share. One descriptor (Fd) tells
// an event loop when there is something; Dispatch hands it to a sink. The
// process's own playback device is passed over (PlaybackDeviceMark.h). A
// node that may not be read is kept as a problem that names the device, the
// reason and the fix, and is tried again when its owner or mode changes (udev
// sets a new node's group a moment after the kernel makes it).

#include <linux/input.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DeviceKinds.h"
#include "DeviceProblem.h"
#include "InputDevice.h"

namespace olvane::evdev {

// Told of what the devices of a set do, from inside DeviceSet::Dispatch; it
// may neither destroy the set nor dispatch it again.
class DeviceSink {
public:
    virtual ~DeviceSink() = default;
    // One event of `device`, SYN_REPORT included, with the kernel's time on
    // CLOCK_MONOTONIC.
    virtual void OnEvent(const InputDevice& device, const input_event& event) = 0;
    // A device joined the set after it was made (plugged in, or readable at last).
    virtual void OnAdded(const InputDevice& device) { (void)device; }
    // The device has gone; it is closed once this returns. Its KeyDown still
    // says what it held as of its last event.
    virtual void OnRemoved(const InputDevice& device) { (void)device; }
};

class DeviceSet {
public:
    // Opens every event node in `folder` whose device is of a kind `wanted`
    // asks for, and watches the folder for more. sysfsClass: where sysfs
    // describes the nodes (their names and capabilities, readable by all).
    explicit DeviceSet(DeviceKinds wanted, std::string folder = "/dev/input",
                       std::string sysfsClass = "/sys/class/input");
    ~DeviceSet();
    DeviceSet(const DeviceSet&) = delete;
    DeviceSet& operator=(const DeviceSet&) = delete;

    // 0, or the errno of why the set cannot watch (no descriptor left): it then
    // holds the devices it found at the start and, without epoll, signals none.
    int Error() const { return error_; }
    // Readable (poll, epoll) while Dispatch has something to do; -1 without epoll.
    int Fd() const { return epollFd_; }
    // Takes in what is there now: new nodes, events, devices gone. Never blocks.
    void Dispatch(DeviceSink& sink);

    const std::vector<std::unique_ptr<InputDevice>>& Devices() const { return devices_; }
    // The nodes of a kind asked for that cannot be read, as of now.
    const std::vector<DeviceProblem>& Problems() const { return problems_; }
    // Whether a key or button is down on a device of the set, asked of the
    // kernel at this moment (past anything not yet dispatched).
    bool AnyKeyDownNow() const;

private:
    struct Member {
        std::uint64_t id;
        InputDevice* device;
    };

    // Opens the node (a name in the folder, "event3") unless it is open, ours,
    // or of no kind asked for; notes a problem instead where it may not be read.
    InputDevice* Consider(const std::string& name);
    void ForgetProblem(const std::string& node);
    void ReadFolderChanges(DeviceSink& sink);
    void Remove(std::size_t index);
    InputDevice* FindByNode(const std::string& node) const;

    DeviceKinds wanted_;
    std::string folder_;
    std::string sysfsClass_;
    std::string ownPhys_;
    int epollFd_ = -1;
    int inotifyFd_ = -1;
    int error_ = 0;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<InputDevice>> devices_;
    std::vector<std::uint64_t> ids_;  // beside devices_
    std::vector<DeviceProblem> problems_;
};

}  // namespace olvane::evdev
