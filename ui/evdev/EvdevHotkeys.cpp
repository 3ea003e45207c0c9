#include "EvdevHotkeys.h"

#include <algorithm>

namespace olvane {
namespace {

constexpr int kPress = 1;  // a key's value: 0 up, 1 down, 2 the kernel's repeat

}  // namespace

EvdevHotkeys::EvdevHotkeys(std::function<void(int)> onHotkey)
    : onHotkey_(std::move(onHotkey)), keyboards_(evdev::DeviceKinds::Keyboards()) {}

bool EvdevHotkeys::Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) {
    return table_.Add(id, modifiers, virtualKey);
}

void EvdevHotkeys::Unregister(int id) {
    table_.Remove(id);
}

std::string EvdevHotkeys::Note() const {
    return kNote;
}

std::string EvdevHotkeys::Problem() const {
    const std::vector<evdev::DeviceProblem>& problems = keyboards_.Problems();
    return problems.empty() ? std::string() : problems.front().Text();
}

int EvdevHotkeys::EventFd() const {
    return keyboards_.Fd();
}

void EvdevHotkeys::Dispatch() {
    fired_.clear();
    keyboards_.Dispatch(*this);
    // Called once the set has handed everything on, so that the callback may
    // register again or run a modal loop that dispatches once more.
    const std::vector<int> fired = std::move(fired_);
    fired_.clear();
    for (const int id : fired) {
        if (onHotkey_) {
            onHotkey_(id);
        }
    }
}

// Only a press fires, not its repeats: the session that a hot key starts waits
// for its keys to be let go anyway.
void EvdevHotkeys::OnEvent(const evdev::InputDevice& device, const input_event& event) {
    (void)device;
    if (event.type != EV_KEY || event.value != kPress) {
        return;
    }
    const std::vector<int> ids = table_.Fired(
        event.code, ModifiersDown([this](unsigned code) {
            const auto& devices = keyboards_.Devices();
            return std::any_of(devices.begin(), devices.end(),
                               [code](const auto& keyboard) { return keyboard->KeyDown(code); });
        }));
    fired_.insert(fired_.end(), ids.begin(), ids.end());
}

}  // namespace olvane
