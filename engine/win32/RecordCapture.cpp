#include "RecordCapture.h"

#include "OwnModule.h"

namespace olvane::win32 {
namespace {

bool PlayedByUs(DWORD flags, DWORD injectedFlag, ULONG_PTR extraInfo) {
    return (flags & injectedFlag) != 0 && extraInfo == kInjectedTag;
}

bool IsUp(WPARAM message) {
    return message == WM_KEYUP || message == WM_SYSKEYUP;
}

}  // namespace

RecordCapture& TheLowLevelInput() {
    // Never destroyed: hook procedures may still be entered while the process ends.
    static RecordCapture& input = *new RecordCapture;
    return input;
}

bool RecordCapture::HoldKeyboardHook() {
    if (keyboardUsers_ == 0) {
        keyboardHook_ =
            SetWindowsHookExW(WH_KEYBOARD_LL, &RecordCapture::KeyboardProc, OwnModule(), 0);
        if (keyboardHook_ == nullptr) {
            return false;
        }
        // Keys held when the hook arrives (the hot key that started the session)
        // are seen only as they are released: the keyboard itself says which.
        std::uint8_t table[256] = {};
        for (int key = 1; key < 256; ++key) {
            table[key] = GetAsyncKeyState(key) < 0 ? 0x80 : 0;
        }
        held_.Load(table);
    }
    ++keyboardUsers_;
    return true;
}

void RecordCapture::ReleaseKeyboardHook() {
    if (keyboardUsers_ > 0 && --keyboardUsers_ == 0) {
        UnhookWindowsHookEx(keyboardHook_);
        keyboardHook_ = nullptr;
    }
}

bool RecordCapture::StartRecording(HookProc proc, PointerMotion motion) {
    if (recordProc_ != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!HoldKeyboardHook()) {
        return false;
    }
    mouseHook_ = SetWindowsHookExW(WH_MOUSE_LL, &RecordCapture::MouseProc, OwnModule(), 0);
    if (mouseHook_ == nullptr) {
        const DWORD error = GetLastError();
        ReleaseKeyboardHook();
        SetLastError(error);
        return false;
    }
    if (motion == PointerMotion::Distances &&
        !raw_.Start([this](olvane::EVENTMSG& event) { Record(event); })) {
        const DWORD error = GetLastError();
        UnhookWindowsHookEx(mouseHook_);
        mouseHook_ = nullptr;
        ReleaseKeyboardHook();
        SetLastError(error);
        return false;
    }
    held_.Release(VK_PAUSE);
    cancelled_ = false;
    recordProc_ = proc;
    return true;
}

void RecordCapture::StopRecording() {
    if (recordProc_ == nullptr) {
        return;
    }
    recordProc_ = nullptr;
    raw_.Stop();
    UnhookWindowsHookEx(mouseHook_);
    mouseHook_ = nullptr;
    ReleaseKeyboardHook();
}

bool RecordCapture::Watch(DWORD threadId) {
    if (!cancel_.Add(threadId)) {
        return false;
    }
    if (!HoldKeyboardHook()) {
        const DWORD error = GetLastError();
        cancel_.Remove(threadId);
        SetLastError(error);
        return false;
    }
    if (!desktop_.Watching() && !desktop_.Start()) {
        const DWORD error = GetLastError();
        ReleaseKeyboardHook();
        cancel_.Remove(threadId);
        SetLastError(error);
        return false;
    }
    return true;
}

void RecordCapture::Unwatch(DWORD threadId) {
    if (cancel_.Remove(threadId)) {
        ReleaseKeyboardHook();
        if (!cancel_.Watching()) {
            desktop_.Stop();
        }
    }
}

void RecordCapture::Cancel() {
    cancelled_ = cancel_.Deliver();
}

void RecordCapture::Record(olvane::EVENTMSG& event) {
    // Not while a callback of the recording pumps messages (that event would be
    // recorded inside its own), nor once the user has cancelled: the system
    // takes journal hooks away at once, before its message arrives.
    if (recordProc_ == nullptr || inRecord_ || cancelled_) {
        return;
    }
    inRecord_ = true;
    recordProc_(kHcAction, 0, reinterpret_cast<std::intptr_t>(&event));
    inRecord_ = false;
}

void RecordCapture::OnKey(WPARAM message, const KBDLLHOOKSTRUCT& key) {
    if (PlayedByUs(key.flags, LLKHF_INJECTED, key.dwExtraInfo)) {
        return;
    }
    const std::uint32_t vk = key.vkCode & 0xFFu;
    const bool up = IsUp(message);
    // A press counts from its own event on, a release after its own event, so
    // that Alt itself gives WM_SYSKEYDOWN and WM_SYSKEYUP.
    if (!up) {
        held_.Press(vk);
    }
    const Modifiers modifiers = held_.Current();
    if (up) {
        held_.Release(vk);
    }
    if (!up && CancelWatch::IsCancel(vk, modifiers, (key.flags & LLKHF_INJECTED) != 0)) {
        Cancel();
        return;  // the cancelling key is not part of the macro
    }
    olvane::EVENTMSG event = EventFromKeyboardHook(message, key, modifiers);
    raw_.DeliverQueued();
    Record(event);
}

void RecordCapture::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& mouse) {
    if (PlayedByUs(mouse.flags, LLMHF_INJECTED, mouse.dwExtraInfo)) {
        return;
    }
    if (raw_.Active() && message == WM_MOUSEMOVE) {
        return;  // the raw input has the motion, as distances
    }
    olvane::EVENTMSG event{};
    if (EventFromMouseHook(message, mouse, event)) {
        raw_.DeliverQueued();
        Record(event);
    }
}

LRESULT CALLBACK RecordCapture::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam != 0) {
        try {
            TheLowLevelInput().OnKey(wParam, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam));
        } catch (...) {
            // The input itself must go on whatever happens to its recording.
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK RecordCapture::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam != 0) {
        try {
            TheLowLevelInput().OnMouse(wParam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam));
        } catch (...) {
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace olvane::win32
