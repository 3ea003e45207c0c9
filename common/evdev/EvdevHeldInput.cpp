#include "EvdevHeldInput.h"

#include "DeviceSet.h"

namespace olvane {
namespace {

class EvdevHeldInput final : public HeldInput, private evdev::DeviceSink {
public:
    EvdevHeldInput() : devices_(evdev::DeviceKinds{true, true, true, false}) {}

    bool AnyDown() override {
        devices_.Dispatch(*this);
        return devices_.AnyKeyDownNow();
    }

private:
    // What the devices send between two questions is of no interest; it is
    // read only so that a device plugged in or gone meanwhile is seen.
    void OnEvent(const evdev::InputDevice&, const input_event&) override {}

    evdev::DeviceSet devices_;
};

}  // namespace

std::unique_ptr<HeldInput> OpenEvdevHeldInput() {
    return std::make_unique<EvdevHeldInput>();
}

}  // namespace olvane
