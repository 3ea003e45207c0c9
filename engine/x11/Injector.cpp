#include "Injector.h"

#include <X11/extensions/XTest.h>

namespace olvane::x11 {

Injector::Injector(ServerLink& link_, CancelWatch& cancel_, std::function<void()> onEscapePress_)
    : link(link_), cancel(cancel_), onEscapePress(std::move(onEscapePress_)) {
    steps.reserve(2 * kMaxWheelNotches + 1);
}

void Injector::Begin() {
    keysDown.reset();
    buttonsDown.reset();
    pointer.reset();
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
    keysDown[keycode & 0xFF] = press;
}

void Injector::ReleaseKey(unsigned keycode) {
    XTestFakeKeyEvent(link.Get(), keycode, False, CurrentTime);
    keysDown[keycode & 0xFF] = false;
}

void Injector::ReleaseAll() {
    Display* display = link.Get();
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
    keysDown.reset();
    buttonsDown.reset();
    XFlush(display);
}

}  // namespace olvane::x11
