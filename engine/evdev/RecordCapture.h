#pragma once
// The journal-record side, and what every session reads while it runs: every
// keyboard and pointer device (DeviceSet, not grabbed), through the
// translator that keeps the user's key state (for KeyStateOf, Pause and
// Ctrl+Esc) and, while a recording runs, hands each record on. Devices that
// are plugged in join; one that goes has its held keys released, in the key
// state and in the recording, and the session goes on with the rest.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CapturedEventTranslator.h"
#include "DeviceSet.h"
#include "EventLoop.h"

namespace olvane::evdev {

class RecordCapture final : public DeviceSink {
public:
    using RecordSink = std::function<void(EVENTMSG& record)>;
    using CancelSink = std::function<void()>;

    RecordCapture(EventLoop& loop, RecordSink onRecord, CancelSink onCancel);
    ~RecordCapture() override;

    // Opens every device (when not open yet). 0, or the result code of why no
    // device can be read while some exist: then nothing is open, and Notes()
    // names them with the fix.
    std::uint32_t Open();
    // Closes them again; not from inside a delivery (Closing() then says so).
    void Close();
    bool IsOpen() const { return devices_ != nullptr; }
    bool Delivering() const { return delivering_; }

    // A recording starts, on a desktop of that size (an absolute pointer's
    // positions scaled onto it), an absolute pointer's moves as distances when
    // absoluteAsMotion. The notes start afresh with the devices that cannot be read.
    void StartRecording(std::optional<DesktopSize> desktop, bool absoluteAsMotion);
    // Notes what the recording left out.
    void StopRecording();
    bool Recording() const { return recording_; }
    void WatchCancel(bool watch) { cancelWatched_ = watch; }

    // Reads what the devices have, when the loop says so.
    void Dispatch(const EventLoop& readyLoop);
    // Reads what the devices have now (the user's last input before an end).
    void CatchUp();

    std::uint8_t StateOf(int vk) const { return translator_.StateOf(vk); }
    // What to tell of the sessions: devices that could not be read, that went,
    // input that was left out. Begun afresh when the devices are opened and
    // when a recording starts.
    const std::vector<std::string>& Notes() const { return notes_; }

    void OnEvent(const InputDevice& device, const input_event& event) override;
    void OnAdded(const InputDevice& device) override;
    void OnRemoved(const InputDevice& device) override;

private:
    void Deliver(CapturedEventTranslator::Output& out);
    // Adds a line to the notes, unless they have it.
    void Note(const std::string& line);
    void Read();

    EventLoop& loop_;
    RecordSink onRecord_;
    CancelSink onCancel_;
    std::unique_ptr<DeviceSet> devices_;
    CapturedEventTranslator translator_;
    CapturedEventTranslator::Output out_;
    std::vector<std::string> notes_;
    bool recording_ = false;
    bool cancelWatched_ = false;
    bool delivering_ = false;
};

// What the translator needs to know of an open device.
CapturedDevice DescribeDevice(const InputDevice& device);

}  // namespace olvane::evdev
