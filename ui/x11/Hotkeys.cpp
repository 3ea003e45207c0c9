#include "Hotkeys.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "HotkeySpec.h"
#include "keys/KeyPositions.h"
#include "keys/VirtualKeys.h"
#include "keys/XKeycodes.h"
#include "xlib/DisplayConnection.h"
#include "xlib/ErrorTrap.h"
#include "xlib/LockMasks.h"

namespace olvane {
namespace {

constexpr unsigned kComboModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

unsigned XModifiersOf(std::uint16_t modifiers) {
    unsigned mask = 0;
    if ((modifiers & kModAlt) != 0) {
        mask |= Mod1Mask;
    }
    if ((modifiers & kModControl) != 0) {
        mask |= ControlMask;
    }
    if ((modifiers & kModShift) != 0) {
        mask |= ShiftMask;
    }
    if ((modifiers & kModWin) != 0) {
        mask |= Mod4Mask;
    }
    return mask;
}

unsigned KeycodeOf(Display* display, std::uint16_t virtualKey) {
    if (virtualKey == 0 || virtualKey > 0xFF) {
        return 0;
    }
    const auto vk = static_cast<std::uint8_t>(virtualKey);
    if (const std::uint32_t keysym = x11::KeysymOfVk(vk)) {
        if (const KeyCode keycode = XKeysymToKeycode(display, keysym)) {
            return keycode;
        }
    }
    if (const auto scan = keys::ScanCodeOfVk(vk)) {
        return keys::XKeycodeOfScanCode(*scan);
    }
    return 0;
}

}  // namespace

X11Hotkeys::X11Hotkeys(std::function<void(int)> onHotkey)
    : onHotkey_(std::move(onHotkey)), connection_(x11::DisplayConnection::Open()) {}

X11Hotkeys::~X11Hotkeys() {
    if (connection_ != nullptr && !connection_->Lost()) {
        x11::ErrorTrap trap;
        for (const Grab& grab : grabs_) {
            Ungrab(grab);
        }
        XSync(connection_->Get(), False);
    }
}

bool X11Hotkeys::Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) {
    if (connection_ == nullptr || connection_->Lost()) {
        return false;
    }
    Display* display = connection_->Get();
    x11::ErrorTrap trap;
    const unsigned keycode = KeycodeOf(display, virtualKey);
    if (keycode == 0) {
        return false;
    }
    const Grab grab{id, keycode, XModifiersOf(modifiers)};
    // X lets a client grab a combination it holds already; RegisterHotKey does not.
    const bool ours = std::any_of(grabs_.begin(), grabs_.end(), [&grab](const Grab& held) {
        return held.keycode == grab.keycode && held.modifiers == grab.modifiers;
    });
    if (ours) {
        return false;
    }
    for (const unsigned variant : x11::WithLockVariants(display, grab.modifiers)) {
        XGrabKey(display, static_cast<int>(keycode), variant, connection_->Root(), False,
                 GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    if (trap.ErrorCount(display) > 0) {
        // Taken by another client: none of the variants is kept.
        Ungrab(grab);
        XSync(display, False);
        return false;
    }
    grabs_.push_back(grab);
    return true;
}

void X11Hotkeys::Unregister(int id) {
    if (connection_ == nullptr) {
        return;
    }
    x11::ErrorTrap trap;
    for (const Grab& grab : grabs_) {
        if (grab.id == id && !connection_->Lost()) {
            Ungrab(grab);
        }
    }
    grabs_.erase(std::remove_if(grabs_.begin(), grabs_.end(),
                                [id](const Grab& grab) { return grab.id == id; }),
                 grabs_.end());
    if (!connection_->Lost()) {
        XFlush(connection_->Get());
    }
}

void X11Hotkeys::Ungrab(const Grab& grab) {
    Display* display = connection_->Get();
    for (const unsigned variant : x11::WithLockVariants(display, grab.modifiers)) {
        XUngrabKey(display, static_cast<int>(grab.keycode), variant, connection_->Root());
    }
}

int X11Hotkeys::EventFd() const {
    return connection_ != nullptr && !connection_->Lost() ? connection_->Fd() : -1;
}

void X11Hotkeys::Dispatch() {
    if (connection_ == nullptr) {
        return;
    }
    Display* display = connection_->Get();
    x11::ErrorTrap trap;
    std::vector<int> fired;
    while (!connection_->Lost() && XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            continue;
        }
        if (event.type != KeyPress) {
            continue;
        }
        const unsigned modifiers = event.xkey.state & kComboModifiers;
        for (const Grab& grab : grabs_) {
            if (grab.keycode == event.xkey.keycode && grab.modifiers == modifiers) {
                fired.push_back(grab.id);
            }
        }
    }
    if (!fired.empty() && !connection_->Lost()) {
        // The passive grab has become a grab of the whole keyboard for as long
        // as the key is held: every key played meanwhile would come here
        // instead of to the user's window. Let go of it at once.
        XUngrabKeyboard(display, CurrentTime);
        XFlush(display);
    }
    // Called after the queue is drained, so the callback may register again.
    for (const int id : fired) {
        if (onHotkey_) {
            onHotkey_(id);
        }
    }
}

}  // namespace olvane
