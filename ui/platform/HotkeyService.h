#pragma once

#include <cstdint>
#include <string>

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

    // How the hot keys reach the program, where the user should know it
    // ("hot keys watched on the input devices"): the status bar adds it to
    // "Ready to record". Empty where nothing needs saying.
    virtual std::string Note() const { return {}; }
    // Why hot keys that were had may still not fire, with the fix (an input
    // device that may not be read); empty when nothing stands in their way.
    virtual std::string Problem() const { return {}; }
};

}  // namespace olvane
