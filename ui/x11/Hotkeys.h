#pragma once
// RegisterHotKey's role on X11: a passive grab of the key combination on the
// root window, on a connection of its own, for every state of Caps Lock and
// Num Lock. The program watches EventFd() and calls Dispatch() when it is
// readable; fired hot keys come back through the callback, by id.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DescriptorHotkeys.h"

namespace olvane::x11 {
class DisplayConnection;
}

namespace olvane {

class X11Hotkeys final : public DescriptorHotkeys {
public:
    explicit X11Hotkeys(std::function<void(int)> onHotkey);
    ~X11Hotkeys() override;
    X11Hotkeys(const X11Hotkeys&) = delete;
    X11Hotkeys& operator=(const X11Hotkeys&) = delete;

    // False when the combination is taken (by another client, or by another id
    // here), names no key on this keyboard, or there is no X server. As with
    // RegisterHotKey, a second combination for an id adds to the first.
    bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) override;
    void Unregister(int id) override;

    // -1 when there is no X server, and once a Dispatch has found the connection
    // lost: stop watching the old descriptor then (it stays open until this
    // object goes, so it is never reused under the watcher's feet).
    int EventFd() const override;
    void Dispatch() override;

private:
    struct Grab {
        int id;
        unsigned keycode;
        unsigned modifiers;  // X modifier mask, without the locks
    };

    void Ungrab(const Grab& grab);

    std::function<void(int)> onHotkey_;
    std::unique_ptr<x11::DisplayConnection> connection_;
    std::vector<Grab> grabs_;
};

}  // namespace olvane
