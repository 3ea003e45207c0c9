#pragma once

#include <cstdint>

namespace olvane {

// System-wide hot keys for the main window (RegisterHotKey's role). A fired hot
// key reaches the main window as OnHotKey(id) on the user-interface thread.
class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    // modifiers: kModAlt | kModControl | kModShift; virtualKey: a Windows
    // virtual-key code. False when the combination could not be had (already
    // taken, or no such key); the main window tells the user which one.
    virtual bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) = 0;
    virtual void Unregister(int id) = 0;
};

}  // namespace olvane
