#include "InputDevice.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace olvane::evdev {

InputDevice::Opened InputDevice::Open(const std::string& node) {
    const int fd = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {nullptr, errno};
    }
    libevdev* device = nullptr;
    int result = libevdev_new_from_fd(fd, &device);
    if (result == 0) {
        result = libevdev_set_clock_id(device, CLOCK_MONOTONIC);
    }
    if (result != 0) {
        if (device != nullptr) {
            libevdev_free(device);
        }
        close(fd);
        return {nullptr, -result};
    }
    return {std::unique_ptr<InputDevice>(new InputDevice(node, fd, device)), 0};
}

InputDevice::InputDevice(std::string node, int fd, libevdev* device)
    : node_(std::move(node)), fd_(fd), device_(device) {
    kinds_ = KindsOf([device](unsigned type, unsigned code) {
        return libevdev_has_event_code(device, type, code) == 1;
    });
}

InputDevice::~InputDevice() {
    libevdev_free(device_);
    close(fd_);
}

std::string InputDevice::Name() const {
    const char* name = libevdev_get_name(device_);
    return name != nullptr ? name : "";
}

std::string InputDevice::Phys() const {
    const char* phys = libevdev_get_phys(device_);
    return phys != nullptr ? phys : "";
}

bool InputDevice::Has(unsigned type, unsigned code) const {
    return libevdev_has_event_code(device_, type, code) == 1;
}

InputDevice::Axis InputDevice::AbsoluteAxis(unsigned code) const {
    const input_absinfo* info = libevdev_get_abs_info(device_, code);
    if (info == nullptr) {
        return {};
    }
    return {info->minimum, info->maximum, info->resolution};
}

int InputDevice::Value(unsigned type, unsigned code) const {
    return libevdev_get_event_value(device_, type, code);
}

bool InputDevice::KeyDown(unsigned code) const {
    return libevdev_get_event_value(device_, EV_KEY, code) != 0;
}

std::bitset<KEY_CNT> InputDevice::KeysDownNow() const {
    unsigned char bits[KEY_CNT / 8] = {};
    std::bitset<KEY_CNT> down;
    if (ioctl(fd_, EVIOCGKEY(sizeof bits), bits) < 0) {
        return down;  // a device that has gone holds nothing
    }
    for (std::size_t code = 0; code < KEY_CNT; ++code) {
        down[code] = ((bits[code / 8] >> (code % 8)) & 1) != 0;
    }
    return down;
}

InputDevice::ReadStatus InputDevice::ReadAvailable(
    const std::function<void(const input_event&)>& each) {
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    while (true) {
        input_event event{};
        const int result = libevdev_next_event(device_, flags, &event);
        if (result == LIBEVDEV_READ_STATUS_SUCCESS) {
            each(event);
        } else if (result == LIBEVDEV_READ_STATUS_SYNC) {
            // The SYN_DROPPED itself, then the events that bring the reader's
            // state to the device's, until the resync is done (-EAGAIN).
            if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                each(event);
            }
            flags = LIBEVDEV_READ_FLAG_SYNC;
        } else if (result == -EAGAIN) {
            if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                flags = LIBEVDEV_READ_FLAG_NORMAL;  // resynced: normal events again
                continue;
            }
            return ReadStatus::Drained;
        } else if (result == -EINTR) {
            continue;
        } else {
            // ENODEV once the device has gone; any other error of a read
            // leaves nothing more to read from it either.
            return ReadStatus::Gone;
        }
    }
}

}  // namespace olvane::evdev
