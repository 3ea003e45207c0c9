#include "Injector.h"

#include <X11/extensions/XTest.h>

#include "xlib/DisplayConnection.h"
#include "xlib/ErrorTrap.h"

namespace olvane::x11 {

Injector::Injector(ServerLink& link_, CancelWatch& cancel_, std::function<void()> onEscapePress_)
    : link(link_), cancel(cancel_), onEscapePress(std::move(onEscapePress_)) {
    steps.reserve(2 * kMaxWheelNotches + 1);
}

void Injector::Begin() {
    keysDown.reset();
    buttonsDown.reset();
    pointer.reset();
    repeats.Begin(link.Get());
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (XQueryPointer(link.Get(), link.Root(), &root, &child, &rootX, &rootY, &x, &y, &mask)) {
        pointer = Point{rootX, rootY};
    }
}

void Injector::Play(const EVENTMSG& event) {
    steps.clear();
    InjectionSteps(event, pointer, steps);
    Display* display = link.Get();
    for (const InjectionStep& step : steps) {
        switch (step.kind) {
            case StepKind::Key: {
                const KeyboardMap& keys = link.Keys();
                const unsigned keycode = step.code != 0 && keys.HasEvdevKeycodes()
                                             ? step.code
                                             : keys.KeycodeOfVk(step.vk);
                if (link.Keys().IsValid(keycode)) {
                    Key(keycode, step.press);
                }
                break;
            }
            case StepKind::Motion:
                XTestFakeMotionEvent(display, DefaultScreen(display), step.x, step.y, CurrentTime);
                pointer = Point{step.x, step.y};
                break;
            case StepKind::Button:
                XTestFakeButtonEvent(display, step.code, step.press ? True : False, CurrentTime);
                if (step.code < buttonsDown.size()) {
                    buttonsDown[step.code] = step.press;
                }
                break;
        }
    }
    XFlush(display);
}

void Injector::Key(unsigned keycode, bool press) {
    Display* display = link.Get();
    const unsigned index = keycode & 0xFF;
    if (press && keysDown[index]) {
        // A repeat. The server drops a press of a key that is down, so it goes
        // as X reports a repeat to clients. Not for a modifier: X never repeats
        // one, and a Lock key would toggle twice.
        if (!link.Keys().IsModifier(keycode)) {
            Send(keycode, false);
            Send(keycode, true);
        }
        return;
    }
    if (press) {
        repeats.BeforePress(display, keycode);
    }
    Send(keycode, press);
    keysDown[index] = press;
    if (!press) {
        repeats.AfterRelease(display, keycode);
    }
}

void Injector::Send(unsigned keycode, bool press) {
    Display* display = link.Get();
    if (press && keycode == link.Keys().EscapeKeycode()) {
        onEscapePress();
        // Requests on one connection are handled in order, and XTEST input is
        // processed within its request: lifting the grab around the press keeps
        // it from our own cancel without a round trip.
        cancel.Suspend();
        XTestFakeKeyEvent(display, keycode, True, CurrentTime);
        cancel.Resume();
    } else {
        XTestFakeKeyEvent(display, keycode, press ? True : False, CurrentTime);
    }
}

void Injector::ReleaseKey(unsigned keycode) {
    XTestFakeKeyEvent(link.Get(), keycode, False, CurrentTime);
    keysDown[keycode & 0xFF] = false;
    repeats.AfterRelease(link.Get(), keycode);
}

void Injector::ReleaseAll() {
    const bool holding = keysDown.any() || buttonsDown.any() || repeats.Holding();
    if (!link.Lost()) {
        ReleaseAllOn(link.Get());
    } else if (holding) {
        // Our connection is gone (the server dropped it) while the server goes
        // on, holding what we pressed and with those keys' repeat off: nothing
        // else would ever undo them, so a connection of our own does.
        ErrorTrap trap;
        if (const auto fresh = DisplayConnection::Open()) {
            ReleaseAllOn(fresh->Get());
            XSync(fresh->Get(), False);
        }
    }
    keysDown.reset();
    buttonsDown.reset();
    repeats.Forget();
}

void Injector::ReleaseAllOn(Display* display) {
    for (unsigned keycode = 0; keycode < keysDown.size(); ++keycode) {
        if (keysDown[keycode]) {
            XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        }
    }
    for (unsigned button = 0; button < buttonsDown.size(); ++button) {
        if (buttonsDown[button]) {
            XTestFakeButtonEvent(display, button, False, CurrentTime);
        }
    }
    repeats.RestoreAll(display);
    // Handled before the session reports its end: whoever learns of the end
    // and asks the server then finds the keys up and the repeat as it was.
    XSync(display, False);
}

}  // namespace olvane::x11
