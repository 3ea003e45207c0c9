#include "RepeatGuard.h"

namespace olvane::x11 {

void RepeatGuard::Begin(Display* display, LeftoverRecord* record) {
    turnedOff_.reset();
    record_ = record;
    userRepeats_.reset();
    // The per-key settings only: the global one (xset r off) is never touched,
    // and with it off the server repeats nothing anyway.
    controls_.reset(XkbAllocKeyboard());
    if (controls_ != nullptr &&
        XkbGetControls(display, XkbPerKeyRepeatMask, controls_.get()) == Success &&
        controls_->ctrls != nullptr) {
        for (unsigned keycode = 0; keycode < userRepeats_.size(); ++keycode) {
            const unsigned char byte = controls_->ctrls->per_key_repeat[keycode / 8];
            userRepeats_[keycode] = ((byte >> (keycode % 8)) & 1u) != 0;
        }
        return;
    }
    controls_.reset();
    XKeyboardState state{};
    XGetKeyboardControl(display, &state);
    for (unsigned keycode = 0; keycode < userRepeats_.size(); ++keycode) {
        const auto byte = static_cast<unsigned char>(state.auto_repeats[keycode / 8]);
        userRepeats_[keycode] = ((byte >> (keycode % 8)) & 1u) != 0;
    }
}

void RepeatGuard::BeforePress(Display* display, unsigned keycode) {
    keycode &= 0xFF;
    if (userRepeats_[keycode] && !turnedOff_[keycode]) {
        if (record_ != nullptr) {
            record_->RepeatOff(keycode, true);
        }
        SetRepeat(display, keycode, false);
        turnedOff_[keycode] = true;
    }
}

void RepeatGuard::AfterRelease(Display* display, unsigned keycode) {
    keycode &= 0xFF;
    if (turnedOff_[keycode]) {
        SetRepeat(display, keycode, true);
        turnedOff_[keycode] = false;
        if (record_ != nullptr) {
            record_->RepeatOff(keycode, false);
        }
    }
}

void RepeatGuard::RestoreAll(Display* display) {
    for (unsigned keycode = 0; keycode < turnedOff_.size(); ++keycode) {
        AfterRelease(display, keycode);
    }
}

unsigned RepeatGuard::TurnBackOn(Display* display, const std::bitset<256>& keys) {
    RepeatGuard guard;
    guard.Begin(display, nullptr);
    unsigned turnedOn = 0;
    for (unsigned keycode = 8; keycode < keys.size(); ++keycode) {
        if (keys[keycode] && !guard.userRepeats_[keycode]) {
            if (guard.controls_ != nullptr) {
                unsigned char& byte = guard.controls_->ctrls->per_key_repeat[keycode / 8];
                byte = static_cast<unsigned char>(byte | (1u << (keycode % 8)));
            } else {
                guard.SetRepeat(display, keycode, true);
            }
            turnedOn += 1;
        }
    }
    if (turnedOn > 0 && guard.controls_ != nullptr) {
        XkbSetControls(display, XkbPerKeyRepeatMask, guard.controls_.get());
    }
    return turnedOn;
}

void RepeatGuard::SetRepeat(Display* display, unsigned keycode, bool on) {
    if (controls_ != nullptr) {
        unsigned char& byte = controls_->ctrls->per_key_repeat[keycode / 8];
        const auto bit = static_cast<unsigned char>(1u << (keycode % 8));
        byte = static_cast<unsigned char>(on ? byte | bit : byte & ~bit);
        XkbSetControls(display, XkbPerKeyRepeatMask, controls_.get());
        return;
    }
    XKeyboardControl control{};
    control.key = static_cast<int>(keycode);
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(display, KBKey | KBAutoRepeatMode, &control);
}

}  // namespace olvane::x11
