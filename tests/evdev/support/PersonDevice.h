#pragma once
// A person at a keyboard and a mouse, for tests against the kernel: a uinput
// device with the capabilities asked for, which types, holds keys, clicks,
// scrolls and moves. The kernel stamps each event as it takes it. The device
// goes when the object does (whatever it still held is released by the
// kernel then). Needs /dev/uinput and the right to write it; every failure
// throws std::system_error with the call's errno.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "DeviceCapabilities.h"
#include "InputEvent.h"

namespace olvane::evdev::test {

class PersonDevice {
public:
    explicit PersonDevice(const DeviceCapabilities& capabilities = DeviceCapabilities::Everything(),
                          const char* uinputPath = "/dev/uinput");
    ~PersonDevice();
    PersonDevice(const PersonDevice&) = delete;
    PersonDevice& operator=(const PersonDevice&) = delete;

    // The device's event node, "/dev/input/eventN", once it exists (waits
    // for devtmpfs to make it, up to 10 s).
    const std::string& EventNode() const { return eventNode_; }
    // Its folder in sysfs, "/sys/devices/virtual/input/inputN".
    const std::string& SysfsPath() const { return sysfsPath_; }
    const std::string& Name() const { return name_; }

    // The events as one report: each written, then SYN_REPORT.
    void Send(std::initializer_list<InputEvent> events);
    // One event without the SYN_REPORT, for tests of reports split oddly.
    void Emit(std::uint16_t type, std::uint16_t code, std::int32_t value);

    // value 1 press, 0 release, 2 a repeat: each its own report.
    void Key(std::uint16_t key, std::int32_t value);
    void Tap(std::uint16_t key);
    void Move(std::int32_t dx, std::int32_t dy);
    void MoveTo(std::int32_t x, std::int32_t y);
    // Notches of the vertical (positive: away from the user) or horizontal
    // (positive: right) wheel, sent with their high-resolution twins (120 a
    // notch) as a modern mouse does.
    void Wheel(std::int32_t notches);
    void HorizontalWheel(std::int32_t notches);
    // High-resolution units alone (120 a notch), as a free-spinning wheel's
    // part of a notch.
    void HiResWheel(std::int32_t units);

    // Types text on a US layout: letters, digits, blanks, newlines and the
    // US keyboard's punctuation, Shift pressed around each character that
    // needs it; pause after every report. Throws std::invalid_argument for
    // a character that layout has no key for.
    void Type(std::string_view text,
              std::chrono::milliseconds pause = std::chrono::milliseconds(10));

private:
    int fd_ = -1;
    std::string name_;
    std::string sysfsPath_;
    std::string eventNode_;
};

}  // namespace olvane::evdev::test
