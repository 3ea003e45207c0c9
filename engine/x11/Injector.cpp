#include "Injector.h"

#include <X11/extensions/XTest.h>

#include "DisplayPlace.h"
#include "xlib/DisplayConnection.h"
#include "xlib/ErrorTrap.h"

namespace olvane::x11 {

Injector::Injector(ServerLink& link, CancelWatch& cancel, std::function<void()> onEscapePress)
    : link_(link), cancel_(cancel), onEscapePress_(std::move(onEscapePress)) {
    steps_.reserve(2 * kMaxWheelNotches + 1);
}

void Injector::Begin() {
    keysDown_.reset();
    buttonsDown_.reset();
    pointer_.reset();
    record_.reset();  // the name is the process's: the old one goes first
    record_ = LeftoverRecord::Open(DisplayPlace(XDisplayString(link_.Get())));
    repeats_.Begin(link_.Get(), record_.get());
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (XQueryPointer(link_.Get(), link_.Root(), &root, &child, &rootX, &rootY, &x, &y, &mask)) {
        pointer_ = Point{rootX, rootY};
    }
}

void Injector::Play(const EVENTMSG& event) {
    steps_.clear();
    InjectionSteps(event, pointer_, steps_);
    Display* display = link_.Get();
    for (const InjectionStep& step : steps_) {
        switch (step.kind) {
            case StepKind::Key: {
                const KeyboardMap& keys = link_.Keys();
                const unsigned keycode = step.code != 0 && keys.HasEvdevKeycodes()
                                             ? step.code
                                             : keys.KeycodeOfVk(step.vk);
                if (link_.Keys().IsValid(keycode)) {
                    Key(keycode, step.press);
                }
                break;
            }
            case StepKind::Motion:
                XTestFakeMotionEvent(display, DefaultScreen(display), step.x, step.y, CurrentTime);
                pointer_ = Point{step.x, step.y};
                break;
            case StepKind::MotionBy:
                // Not accelerated by the server; where it ends up (an edge may
                // stop it, a game puts it back) is not known here.
                XTestFakeRelativeMotionEvent(display, step.x, step.y, CurrentTime);
                pointer_.reset();
                break;
            case StepKind::Button:
                Button(step.code, step.press);
                break;
        }
    }
    XFlush(display);
}

void Injector::Button(unsigned button, bool press) {
    // Noted before a press is played and after a release was: a process killed
    // in between leaves a record that holds no less than the server.
    if (press && record_ != nullptr) {
        record_->Button(button, true);
    }
    XTestFakeButtonEvent(link_.Get(), button, press ? True : False, CurrentTime);
    if (button < buttonsDown_.size()) {
        buttonsDown_[button] = press;
    }
    if (!press && record_ != nullptr) {
        record_->Button(button, false);
    }
}

void Injector::Key(unsigned keycode, bool press) {
    Display* display = link_.Get();
    const unsigned index = keycode & 0xFF;
    if (press && keysDown_[index]) {
        // A repeat. The server drops a press of a key that is down, so it goes
        // as X reports a repeat to clients. Not for a modifier: X never repeats
        // one, and a Lock key would toggle twice.
        if (!link_.Keys().IsModifier(keycode)) {
            Send(keycode, false);
            Send(keycode, true);
        }
        return;
    }
    if (press) {
        if (record_ != nullptr) {
            record_->Key(leftovers::HeldKey{static_cast<std::uint16_t>(index)}, true);
        }
        repeats_.BeforePress(display, keycode);
    }
    Send(keycode, press);
    keysDown_[index] = press;
    if (!press) {
        repeats_.AfterRelease(display, keycode);
        if (record_ != nullptr) {
            record_->Key(leftovers::HeldKey{static_cast<std::uint16_t>(index)}, false);
        }
    }
}

void Injector::Send(unsigned keycode, bool press) {
    Display* display = link_.Get();
    if (press && keycode == link_.Keys().EscapeKeycode()) {
        onEscapePress_();
        // Requests on one connection are handled in order, and XTEST input is
        // processed within its request: lifting the grab around the press keeps
        // it from our own cancel without a round trip.
        cancel_.Suspend();
        XTestFakeKeyEvent(display, keycode, True, CurrentTime);
        cancel_.Resume();
    } else {
        XTestFakeKeyEvent(display, keycode, press ? True : False, CurrentTime);
    }
}

void Injector::ReleaseKey(unsigned keycode) {
    XTestFakeKeyEvent(link_.Get(), keycode, False, CurrentTime);
    keysDown_[keycode & 0xFF] = false;
    repeats_.AfterRelease(link_.Get(), keycode);
    if (record_ != nullptr) {
        record_->Key(leftovers::HeldKey{static_cast<std::uint16_t>(keycode & 0xFF)}, false);
    }
}

void Injector::ReleaseAll() {
    const bool holding = keysDown_.any() || buttonsDown_.any() || repeats_.Holding();
    bool undone = true;
    if (!link_.Lost()) {
        ReleaseAllOn(link_.Get());
    } else if (holding) {
        // Our connection is gone (the server dropped it) while the server goes
        // on, holding what we pressed and with those keys' repeat off: nothing
        // else would ever undo them, so a connection of our own does.
        ErrorTrap trap;
        if (const auto fresh = DisplayConnection::Open()) {
            ReleaseAllOn(fresh->Get());
            XSync(fresh->Get(), False);
        } else {
            undone = false;
        }
    }
    keysDown_.reset();
    buttonsDown_.reset();
    repeats_.Forget();
    // Everything is undone: nothing is left to a later start. What could not
    // be undone stays in the record, for the start after this process.
    if (!undone && record_ != nullptr) {
        record_->KeepForLaterStart();
    }
    record_.reset();
}

void Injector::ReleaseAllOn(Display* display) {
    for (unsigned keycode = 0; keycode < keysDown_.size(); ++keycode) {
        if (keysDown_[keycode]) {
            XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        }
    }
    for (unsigned button = 0; button < buttonsDown_.size(); ++button) {
        if (buttonsDown_[button]) {
            XTestFakeButtonEvent(display, button, False, CurrentTime);
        }
    }
    repeats_.RestoreAll(display);
    // Handled before the session reports its end: whoever learns of the end
    // and asks the server then finds the keys up and the repeat as it was.
    XSync(display, False);
}

}  // namespace olvane::x11
