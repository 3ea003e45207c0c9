#include "VirtualDevice.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "PlaybackDeviceMark.h"
#include "TickClock.h"

namespace olvane::evdev {
namespace {

constexpr std::int64_t kNsPerMs = TickClock::kNsPerMs;
constexpr int kUnknownAxis = 32767;
constexpr unsigned kLights[] = {LED_NUML, LED_CAPSL, LED_SCROLLL};

struct DeviceDescription {
    libevdev* device = libevdev_new();
    ~DeviceDescription() { libevdev_free(device); }
};

void Describe(libevdev* device, std::optional<DesktopSize> axes) {
    libevdev_set_name(device, kPlaybackDeviceName);
    libevdev_set_id_bustype(device, BUS_VIRTUAL);
    libevdev_set_id_vendor(device, 0x4f4c);  // "OL"
    libevdev_set_id_product(device, 0x0002);
    libevdev_set_id_version(device, 1);
    libevdev_enable_event_type(device, EV_KEY);
    for (unsigned key = KEY_ESC; key <= KEY_MICMUTE; ++key) {
        libevdev_enable_event_code(device, EV_KEY, key, nullptr);
    }
    for (unsigned button = BTN_LEFT; button <= BTN_TASK; ++button) {
        libevdev_enable_event_code(device, EV_KEY, button, nullptr);
    }
    libevdev_enable_event_type(device, EV_REL);
    for (const unsigned axis :
         {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES}) {
        libevdev_enable_event_code(device, EV_REL, axis, nullptr);
    }
    libevdev_enable_event_type(device, EV_ABS);
    input_absinfo x{};
    x.maximum = axes ? axes->width - 1 : kUnknownAxis;
    input_absinfo y{};
    y.maximum = axes ? axes->height - 1 : kUnknownAxis;
    libevdev_enable_event_code(device, EV_ABS, ABS_X, &x);
    libevdev_enable_event_code(device, EV_ABS, ABS_Y, &y);
    libevdev_enable_event_type(device, EV_LED);
    for (const unsigned light : kLights) {
        libevdev_enable_event_code(device, EV_LED, light, nullptr);
    }
}

}  // namespace

VirtualDevice::Made VirtualDevice::Make(std::optional<DesktopSize> axes) {
    DeviceDescription description;
    if (description.device == nullptr) {
        return {nullptr, DeviceProblem::Of("/dev/uinput", "", ENOMEM, DeviceProblem::Use::Play)};
    }
    Describe(description.device, axes);
    const int fd = open("/dev/uinput", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {nullptr, DeviceProblem::Of("/dev/uinput", "", errno, DeviceProblem::Use::Play)};
    }
    // libevdev makes the device on our descriptor but passes on no phys: the
    // mark is set on the descriptor first, and stays through libevdev's setup.
    const std::string phys = OwnPlaybackPhys();
    int result = ioctl(fd, UI_SET_PHYS, phys.c_str()) < 0 ? -errno : 0;
    libevdev_uinput* made = nullptr;
    if (result == 0) {
        result = libevdev_uinput_create_from_device(description.device, fd, &made);
    }
    if (result != 0) {
        close(fd);
        return {nullptr, DeviceProblem::Of("/dev/uinput", "", -result, DeviceProblem::Use::Play)};
    }
    return {std::unique_ptr<VirtualDevice>(new VirtualDevice(made, fd)), std::nullopt};
}

VirtualDevice::VirtualDevice(libevdev_uinput* device, int fd)
    : device_(device), fd_(fd), madeNs_(TickClock::NowNs()), lastWriteNs_(madeNs_) {
    if (const char* node = libevdev_uinput_get_devnode(device_)) {
        node_ = node;
    }
    LightAll();
}

VirtualDevice::~VirtualDevice() {
    libevdev_uinput_destroy(device_);
    close(fd_);
}

void VirtualDevice::LightAll() {
    for (const unsigned light : kLights) {
        libevdev_uinput_write_event(device_, EV_LED, light, 1);
    }
    libevdev_uinput_write_event(device_, EV_SYN, SYN_REPORT, 0);
}

void VirtualDevice::TakeDesktopEvents() {
    bool dimmed = false;
    input_event event{};
    // Our own lighting comes back as well; only a light put out is the desktop's.
    while (read(Fd(), &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
        if (event.type == EV_LED && event.value == 0) {
            dimmed = true;
        }
    }
    if (dimmed && settings_ < 2) {
        settings_ += 1;
        lastSettingNs_ = TickClock::NowNs();
        // So that the next setting is a change again; not once the device is
        // taken in, or the desktop would set them again at every key.
        if (settings_ < 2) {
            LightAll();
        }
    }
}

std::int64_t VirtualDevice::ReadyByNs() const {
    if (settings_ >= 2) {
        return madeNs_;
    }
    if (settings_ == 1) {
        return lastSettingNs_ + kReadyAfterOneMs * kNsPerMs;
    }
    return madeNs_ + kReadyUnseenMs * kNsPerMs;
}

bool VirtualDevice::Ready() const {
    return TickClock::NowNs() >= ReadyByNs();
}

int VirtualDevice::Write(const std::vector<DeviceEvent>& events) {
    for (const DeviceEvent& event : events) {
        const int result =
            libevdev_uinput_write_event(device_, event.type, event.code, event.value);
        if (result != 0) {
            return -result;
        }
    }
    lastWriteNs_ = TickClock::NowNs();
    return 0;
}

void VirtualDevice::Retire() const {
    const std::int64_t until = RetiredByNs();
    timespec at{static_cast<time_t>(until / 1'000'000'000),
                static_cast<long>(until % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace olvane::evdev
