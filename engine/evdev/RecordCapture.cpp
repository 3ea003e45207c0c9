#include "RecordCapture.h"

#include <algorithm>
#include <cstring>

#include "ErrorCodes.h"
#include "SystemError.h"
#include "TickClock.h"

namespace olvane::evdev {

CapturedDevice DescribeDevice(const InputDevice& device) {
    CapturedDevice captured;
    captured.id = reinterpret_cast<KeyTracker::DeviceId>(&device);
    captured.name = device.Name();
    captured.hiResWheel = device.Has(EV_REL, REL_WHEEL_HI_RES);
    captured.hiResHWheel = device.Has(EV_REL, REL_HWHEEL_HI_RES);
    captured.touch = device.Kinds().touch;
    captured.absolute = device.Kinds().absolutePointer;
    if (captured.absolute) {
        const InputDevice::Axis x = device.AbsoluteAxis(ABS_X);
        const InputDevice::Axis y = device.AbsoluteAxis(ABS_Y);
        captured.x = {x.minimum, x.maximum};
        captured.y = {y.minimum, y.maximum};
        captured.atX = device.Value(EV_ABS, ABS_X);
        captured.atY = device.Value(EV_ABS, ABS_Y);
    }
    captured.numLockLed = device.Has(EV_LED, LED_NUML);
    captured.numLockOn = captured.numLockLed && device.Value(EV_LED, LED_NUML) != 0;
    for (unsigned code = 0; code < KEY_CNT; ++code) {
        if (device.KeyDown(code)) {
            captured.keysDown.push_back(code);
        }
    }
    return captured;
}

RecordCapture::RecordCapture(EventLoop& loop, RecordSink onRecord, CancelSink onCancel)
    : loop_(loop), onRecord_(std::move(onRecord)), onCancel_(std::move(onCancel)) {}

RecordCapture::~RecordCapture() {
    Close();
}

std::uint32_t RecordCapture::Open() {
    if (devices_ != nullptr) {
        return 0;
    }
    notes_.clear();
    auto devices = std::make_unique<DeviceSet>(DeviceKinds::All());
    for (const DeviceProblem& problem : devices->Problems()) {
        Note(problem.Text());
    }
    if (devices->Devices().empty() && !devices->Problems().empty()) {
        return ErrorFromErrno(devices->Problems().front().error);
    }
    if (devices->Fd() < 0) {
        return ErrorFromErrno(devices->Error());
    }
    if (devices->Error() != 0) {
        Note(std::string("devices plugged in from now on are not read: ") +
             std::strerror(devices->Error()));
    }
    if (const std::uint32_t error = loop_.Watch(devices->Fd())) {
        return error;
    }
    translator_.Start(std::nullopt);
    for (const auto& device : devices->Devices()) {
        translator_.AddDevice(DescribeDevice(*device));
    }
    devices_ = std::move(devices);
    return 0;
}

void RecordCapture::Close() {
    if (devices_ == nullptr || delivering_) {
        return;
    }
    loop_.Unwatch(devices_->Fd());
    devices_.reset();
    recording_ = false;
}

void RecordCapture::Note(const std::string& line) {
    if (std::find(notes_.begin(), notes_.end(), line) == notes_.end()) {
        notes_.push_back(line);
    }
}

void RecordCapture::StartRecording(std::optional<DesktopSize> desktop, bool absoluteAsMotion) {
    translator_.Configure(desktop, absoluteAsMotion);
    notes_.clear();
    if (devices_ != nullptr) {
        for (const DeviceProblem& problem : devices_->Problems()) {
            Note(problem.Text());
        }
    }
    recording_ = true;
}

void RecordCapture::StopRecording() {
    if (!recording_) {
        return;
    }
    recording_ = false;
    for (const std::string& line : translator_.LeftOut()) {
        Note(line);
    }
    if (devices_ != nullptr) {
        for (const DeviceProblem& problem : devices_->Problems()) {
            Note(problem.Text());
        }
    }
}

void RecordCapture::Read() {
    if (devices_ == nullptr || delivering_) {
        return;
    }
    delivering_ = true;
    devices_->Dispatch(*this);
    delivering_ = false;
}

void RecordCapture::Dispatch(const EventLoop& readyLoop) {
    if (devices_ != nullptr && readyLoop.WasReady(devices_->Fd())) {
        Read();
    }
}

void RecordCapture::CatchUp() {
    Read();
}

void RecordCapture::Deliver(CapturedEventTranslator::Output& out) {
    for (EVENTMSG& record : out.records) {
        if (recording_) {
            onRecord_(record);  // may end the recording (Pause)
        }
    }
    if (out.cancel) {
        onCancel_();
    }
    out.records.clear();
    out.cancel = false;
}

void RecordCapture::OnEvent(const InputDevice& device, const input_event& event) {
    translator_.Translate(reinterpret_cast<KeyTracker::DeviceId>(&device), event, cancelWatched_,
                          out_);
    Deliver(out_);
}

void RecordCapture::OnAdded(const InputDevice& device) {
    translator_.AddDevice(DescribeDevice(device));
}

void RecordCapture::OnRemoved(const InputDevice& device) {
    if (recording_) {
        Note("\"" + device.Name() + "\" (" + device.Node() +
             ") went away during the recording; what it held was released");
    }
    translator_.RemoveDevice(reinterpret_cast<KeyTracker::DeviceId>(&device), TickClock::Now(),
                             out_);
    Deliver(out_);
}

}  // namespace olvane::evdev
