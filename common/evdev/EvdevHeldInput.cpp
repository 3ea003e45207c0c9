#include "EvdevHeldInput.h"

#include "DeviceSet.h"

namespace olvane {
namespace {

// What the devices send between two questions is of no interest; it is read
// only so that a device plugged in or gone meanwhile is seen.
class IgnoredEvents final : public evdev::DeviceSink {
public:
    void OnEvent(const evdev::InputDevice&, const input_event&) override {}
};

class EvdevHeldInput final : public HeldInput {
public:
    EvdevHeldInput() : devices_(evdev::DeviceKinds{true, true, true, false}) {}

    bool AnyDown() override {
        IgnoredEvents ignored;
        devices_.Dispatch(ignored);
        return devices_.AnyKeyDownNow();
    }

private:
    evdev::DeviceSet devices_;
};

}  // namespace

std::unique_ptr<HeldInput> OpenEvdevHeldInput() {
    return std::make_unique<EvdevHeldInput>();
}

}  // namespace olvane
