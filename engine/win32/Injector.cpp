#include "Injector.h"

#include <vector>

#include "EventTranslation.h"
#include "ScreenSpans.h"

namespace olvane::win32 {
namespace {

// The button numbers a record keeps: left 1, right 2, middle 3, X1 4, X2 5.
struct ButtonFlags {
    DWORD down;
    DWORD up;
    unsigned button;
};
constexpr ButtonFlags kButtons[] = {
    {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
    {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 2},
    {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 3},
};

}  // namespace

void Injector::Begin() {
    record_.reset();  // the name is the process's: the old one goes first
    record_ = LeftoverRecord::Open("");
}

void Injector::Remember(const INPUT& input, bool presses) {
    if (record_ == nullptr) {
        return;
    }
    if (input.type == INPUT_KEYBOARD) {
        const KEYBDINPUT& ki = input.ki;
        const bool down = (ki.dwFlags & KEYEVENTF_KEYUP) == 0;
        if (down == presses) {
            const bool byScan = (ki.dwFlags & KEYEVENTF_SCANCODE) != 0;
            record_->Key(
                leftovers::HeldKey{ki.wVk, static_cast<std::uint8_t>(byScan ? ki.wScan : 0),
                                   (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0},
                down);
        }
        return;
    }
    if (input.type != INPUT_MOUSE) {
        return;
    }
    const DWORD flags = input.mi.dwFlags;
    for (const ButtonFlags& button : kButtons) {
        if ((flags & (presses ? button.down : button.up)) != 0) {
            record_->Button(button.button, presses);
        }
    }
    if ((flags & (presses ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP)) != 0) {
        record_->Button(input.mi.mouseData == XBUTTON2 ? 5 : 4, presses);
    }
}

void Injector::Play(const olvane::EVENTMSG& event) {
    INPUT input;
    if (!InputForEvent(event, CurrentVirtualDesk(), input)) {
        return;
    }
    Remember(input, true);
    if (SendInput(1, &input, sizeof(INPUT)) == 1) {
        pressed_.Note(input);
        Remember(input, false);
    }
}

void Injector::Note(const olvane::EVENTMSG& event) {
    INPUT input;
    if (InputForEvent(event, VirtualDesk{}, input)) {
        // The system has played it already.
        Remember(input, true);
        pressed_.Note(input);
        Remember(input, false);
    }
}

void Injector::ReleaseAll() {
    std::vector<INPUT> releases = pressed_.TakeReleases();
    const UINT sent = releases.empty() ? 0
                                       : SendInput(static_cast<UINT>(releases.size()),
                                                   releases.data(), sizeof(INPUT));
    // What could not be let go stays in the record, for the start after this process.
    if (sent != releases.size() && record_ != nullptr) {
        record_->KeepForLaterStart();
    }
    record_.reset();
}

}  // namespace olvane::win32
