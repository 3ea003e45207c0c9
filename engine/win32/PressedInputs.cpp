#include "PressedInputs.h"

#include <algorithm>

#include "EventTranslation.h"

namespace olvane::win32 {
namespace {

enum Button : std::uint32_t { kLeft = 1, kRight = 2, kMiddle = 4, kX1 = 8, kX2 = 16 };

std::uint32_t XButton(const MOUSEINPUT& mouse) {
    return mouse.mouseData == XBUTTON2 ? kX2 : kX1;
}

INPUT MouseRelease(DWORD flags, DWORD data) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    input.mi.dwExtraInfo = kInjectedTag;
    return input;
}

}  // namespace

void PressedInputs::Note(const INPUT& input) {
    if (input.type == INPUT_KEYBOARD) {
        const KEYBDINPUT& ki = input.ki;
        const bool byScan = (ki.dwFlags & KEYEVENTF_SCANCODE) != 0;
        const Key key{ki.wVk, byScan ? ki.wScan : WORD{0},
                      (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0};
        const auto found = std::find_if(keys_.begin(), keys_.end(),
                                        [&](const Key& held) { return held.SameKeyAs(key); });
        if ((ki.dwFlags & KEYEVENTF_KEYUP) != 0) {
            if (found != keys_.end()) {
                keys_.erase(found);
            }
        } else if (found == keys_.end()) {
            keys_.push_back(key);
        }
        return;
    }
    if (input.type != INPUT_MOUSE) {
        return;
    }
    const DWORD flags = input.mi.dwFlags;
    const auto apply = [&](DWORD down, DWORD up, std::uint32_t bit) {
        if ((flags & down) != 0) {
            buttons_ |= bit;
        }
        if ((flags & up) != 0) {
            buttons_ &= ~bit;
        }
    };
    apply(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, kLeft);
    apply(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, kRight);
    apply(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, kMiddle);
    apply(MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XButton(input.mi));
}

std::vector<INPUT> PressedInputs::TakeReleases() {
    std::vector<INPUT> releases;
    // Keys in reverse order of pressing, the way fingers would let go.
    for (auto key = keys_.rbegin(); key != keys_.rend(); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key->virtualKey;
        input.ki.wScan = key->scan;
        input.ki.dwFlags = KEYEVENTF_KEYUP | (key->scan != 0 ? KEYEVENTF_SCANCODE : 0u) |
                           (key->extended ? KEYEVENTF_EXTENDEDKEY : 0u);
        input.ki.dwExtraInfo = kInjectedTag;
        releases.push_back(input);
    }
    if ((buttons_ & kLeft) != 0)
        releases.push_back(MouseRelease(MOUSEEVENTF_LEFTUP, 0));
    if ((buttons_ & kRight) != 0)
        releases.push_back(MouseRelease(MOUSEEVENTF_RIGHTUP, 0));
    if ((buttons_ & kMiddle) != 0)
        releases.push_back(MouseRelease(MOUSEEVENTF_MIDDLEUP, 0));
    if ((buttons_ & kX1) != 0)
        releases.push_back(MouseRelease(MOUSEEVENTF_XUP, XBUTTON1));
    if ((buttons_ & kX2) != 0)
        releases.push_back(MouseRelease(MOUSEEVENTF_XUP, XBUTTON2));
    keys_.clear();
    buttons_ = 0;
    return releases;
}

}  // namespace olvane::win32
