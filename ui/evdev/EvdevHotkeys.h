#pragma once
// The program's hot keys where X key grabs see nothing of the desktop (a
// Wayland session): every keyboard is read, without grabbing it, for as long
// as this object lives, and a key's press is compared in memory with the
// combinations registered, the modifiers held on any keyboard counting.
// Nothing read is kept or written anywhere. The desktop still gets every key,
// the hot keys included, as it does on X11 only for keys not grabbed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DeviceSet.h"
#include "HotkeyTable.h"
#include "platform/DescriptorHotkeys.h"

namespace olvane {

class EvdevHotkeys final : public DescriptorHotkeys, private evdev::DeviceSink {
public:
    explicit EvdevHotkeys(std::function<void(int)> onHotkey);
    EvdevHotkeys(const EvdevHotkeys&) = delete;
    EvdevHotkeys& operator=(const EvdevHotkeys&) = delete;

    // False when the virtual key is no key of a keyboard, or the combination
    // is held here already; no other program's hold on it can be seen. A
    // keyboard that may not be read takes nothing away from the registration
    // (Problem says so): it fires once a keyboard can be read.
    bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) override;
    void Unregister(int id) override;
    std::string Note() const override;
    // The first keyboard that may not be read, its reason and the fix.
    std::string Problem() const override;

    int EventFd() const override;
    void Dispatch() override;

    static constexpr const char* kNote = "hot keys watched on the input devices";

private:
    void OnEvent(const evdev::InputDevice& device, const input_event& event) override;

    std::function<void(int)> onHotkey_;
    evdev::DeviceSet keyboards_;
    HotkeyTable table_;
    std::vector<int> fired_;  // during a Dispatch
};

}  // namespace olvane
