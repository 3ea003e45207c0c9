#include "PersonDevice.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "UsKeyboardLayout.h"

namespace olvane::evdev::test {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void Control(int fd, unsigned long request, unsigned long argument, const char* what) {
    if (ioctl(fd, request, argument) < 0) {
        Fail(what);
    }
}

// The eventN folder that evdev made under the device's sysfs folder.
std::string EventNodeName(const std::filesystem::path& sysfs) {
    for (const auto& entry : std::filesystem::directory_iterator(sysfs)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("event", 0) == 0) {
            return name;
        }
    }
    errno = ENOENT;
    Fail("no event node under " + sysfs.string() + " (is the evdev module loaded?)");
}

}  // namespace

PersonDevice::PersonDevice(const DeviceCapabilities& capabilities, const char* uinputPath)
    : name_(capabilities.name) {
    fd_ = open(uinputPath, O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
        Fail(std::string("cannot open ") + uinputPath);
    }
    try {
        if (!capabilities.keys.empty()) {
            Control(fd_, UI_SET_EVBIT, EV_KEY, "UI_SET_EVBIT EV_KEY");
        }
        for (std::uint16_t key : capabilities.keys) {
            Control(fd_, UI_SET_KEYBIT, key, "UI_SET_KEYBIT");
        }
        if (!capabilities.relativeAxes.empty()) {
            Control(fd_, UI_SET_EVBIT, EV_REL, "UI_SET_EVBIT EV_REL");
        }
        for (std::uint16_t axis : capabilities.relativeAxes) {
            Control(fd_, UI_SET_RELBIT, axis, "UI_SET_RELBIT");
        }
        if (!capabilities.absoluteAxes.empty()) {
            Control(fd_, UI_SET_EVBIT, EV_ABS, "UI_SET_EVBIT EV_ABS");
        }
        for (const AbsoluteAxis& axis : capabilities.absoluteAxes) {
            Control(fd_, UI_SET_ABSBIT, axis.code, "UI_SET_ABSBIT");
            uinput_abs_setup setup{};
            setup.code = axis.code;
            setup.absinfo.minimum = axis.minimum;
            setup.absinfo.maximum = axis.maximum;
            if (ioctl(fd_, UI_ABS_SETUP, &setup) < 0) {
                Fail("UI_ABS_SETUP");
            }
        }
        for (std::uint16_t property : capabilities.properties) {
            Control(fd_, UI_SET_PROPBIT, property, "UI_SET_PROPBIT");
        }
        if (!capabilities.phys.empty() && ioctl(fd_, UI_SET_PHYS, capabilities.phys.c_str()) < 0) {
            Fail("UI_SET_PHYS");
        }
        uinput_setup setup{};
        setup.id.bustype = BUS_VIRTUAL;
        setup.id.vendor = 0x4f4c;  // "OL"
        setup.id.product = 0x0001;
        setup.id.version = 1;
        std::strncpy(setup.name, capabilities.name.c_str(), UINPUT_MAX_NAME_SIZE - 1);
        if (ioctl(fd_, UI_DEV_SETUP, &setup) < 0) {
            Fail("UI_DEV_SETUP");
        }
        Control(fd_, UI_DEV_CREATE, 0, "UI_DEV_CREATE");

        char sysname[64] = {};
        if (ioctl(fd_, UI_GET_SYSNAME(sizeof sysname - 1), sysname) < 0) {
            Fail("UI_GET_SYSNAME");
        }
        sysfsPath_ = std::string("/sys/devices/virtual/input/") + sysname;
        eventNode_ = "/dev/input/" + EventNodeName(sysfsPath_);
        // devtmpfs makes the node a moment after the device exists.
        for (int i = 0; i < 1000 && !std::filesystem::exists(eventNode_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!std::filesystem::exists(eventNode_)) {
            errno = ENOENT;
            Fail(eventNode_ + " did not appear");
        }
    } catch (...) {
        close(fd_);
        throw;
    }
}

PersonDevice::~PersonDevice() {
    // A failure here leaves nothing to mend: closing the descriptor destroys
    // the device all the same.
    ioctl(fd_, UI_DEV_DESTROY);
    close(fd_);
}

void PersonDevice::Emit(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    const ssize_t written = write(fd_, &event, sizeof event);
    if (written != static_cast<ssize_t>(sizeof event)) {
        if (written >= 0) {
            errno = EIO;
        }
        Fail("writing an event to " + name_);
    }
}

void PersonDevice::Send(std::initializer_list<InputEvent> events) {
    for (const InputEvent& event : events) {
        Emit(event.type, event.code, event.value);
    }
    Emit(EV_SYN, SYN_REPORT, 0);
}

void PersonDevice::Key(std::uint16_t key, std::int32_t value) {
    Send({{EV_KEY, key, value}});
}

void PersonDevice::Tap(std::uint16_t key) {
    Key(key, 1);
    Key(key, 0);
}

void PersonDevice::Move(std::int32_t dx, std::int32_t dy) {
    Send({{EV_REL, REL_X, dx}, {EV_REL, REL_Y, dy}});
}

void PersonDevice::MoveTo(std::int32_t x, std::int32_t y) {
    Send({{EV_ABS, ABS_X, x}, {EV_ABS, ABS_Y, y}});
}

void PersonDevice::Wheel(std::int32_t notches) {
    Send({{EV_REL, REL_WHEEL, notches}, {EV_REL, REL_WHEEL_HI_RES, notches * 120}});
}

void PersonDevice::HorizontalWheel(std::int32_t notches) {
    Send({{EV_REL, REL_HWHEEL, notches}, {EV_REL, REL_HWHEEL_HI_RES, notches * 120}});
}

void PersonDevice::HiResWheel(std::int32_t units) {
    Send({{EV_REL, REL_WHEEL_HI_RES, units}});
}

void PersonDevice::Type(std::string_view text, std::chrono::milliseconds pause) {
    for (char character : text) {
        const std::optional<KeyStroke> stroke = KeyStrokeFor(character);
        if (!stroke) {
            throw std::invalid_argument("no key on a US keyboard types this character");
        }
        const auto step = [&](std::uint16_t key, std::int32_t value) {
            Key(key, value);
            std::this_thread::sleep_for(pause);
        };
        if (stroke->shift) {
            step(KEY_LEFTSHIFT, 1);
        }
        step(stroke->key, 1);
        step(stroke->key, 0);
        if (stroke->shift) {
            step(KEY_LEFTSHIFT, 0);
        }
    }
}

}  // namespace olvane::evdev::test
