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
    if (keyboardUsers == 0) {
        keyboardHook =
            SetWindowsHookExW(WH_KEYBOARD_LL, &RecordCapture::KeyboardProc, OwnModule(), 0);
        if (keyboardHook == nullptr) {
            return false;
        }
        // Keys held when the hook arrives (the hot key that started the session)
        // are seen only as they are released: the keyboard itself says which.
        std::uint8_t table[256] = {};
        for (int key = 1; key < 256; ++key) {
            table[key] = GetAsyncKeyState(key) < 0 ? 0x80 : 0;
        }
        held.Load(table);
    }
    ++keyboardUsers;
    return true;
}

void RecordCapture::ReleaseKeyboardHook() {
    if (keyboardUsers > 0 && --keyboardUsers == 0) {
        UnhookWindowsHookEx(keyboardHook);
        keyboardHook = nullptr;
    }
}

bool RecordCapture::StartRecording(HookProc proc) {
    if (recordProc != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return false;
    }
    if (!HoldKeyboardHook()) {
        return false;
    }
    mouseHook = SetWindowsHookExW(WH_MOUSE_LL, &RecordCapture::MouseProc, OwnModule(), 0);
    if (mouseHook == nullptr) {
        const DWORD error = GetLastError();
        ReleaseKeyboardHook();
        SetLastError(error);
        return false;
    }
    held.Release(VK_PAUSE);
    cancelled = false;
    recordProc = proc;
    return true;
}

void RecordCapture::StopRecording() {
    if (recordProc == nullptr) {
        return;
    }
    recordProc = nullptr;
    UnhookWindowsHookEx(mouseHook);
    mouseHook = nullptr;
    ReleaseKeyboardHook();
}

bool RecordCapture::Watch(DWORD threadId) {
    if (!cancel.Add(threadId)) {
        return false;
    }
    if (!HoldKeyboardHook()) {
        const DWORD error = GetLastError();
        cancel.Remove(threadId);
        SetLastError(error);
        return false;
    }
    return true;
}

void RecordCapture::Unwatch(DWORD threadId) {
    if (cancel.Remove(threadId)) {
        ReleaseKeyboardHook();
    }
}

void RecordCapture::Record(olvane::EVENTMSG& event) {
    // Not while a callback of the recording pumps messages (that event would be
    // recorded inside its own), nor once the user has cancelled: the system
    // takes journal hooks away at once, before its message arrives.
    if (recordProc == nullptr || inRecord || cancelled) {
        return;
    }
    inRecord = true;
    recordProc(kHcAction, 0, reinterpret_cast<std::intptr_t>(&event));
    inRecord = false;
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
        held.Press(vk);
    }
    const Modifiers modifiers = held.Current();
    if (up) {
        held.Release(vk);
    }
    if (!up && CancelWatch::IsCancel(vk, modifiers, (key.flags & LLKHF_INJECTED) != 0)) {
        cancelled = cancel.Deliver();
        return;  // the cancelling key is not part of the macro
    }
    olvane::EVENTMSG event = EventFromKeyboardHook(message, key, modifiers);
    Record(event);
}

void RecordCapture::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& mouse) {
    if (PlayedByUs(mouse.flags, LLMHF_INJECTED, mouse.dwExtraInfo)) {
        return;
    }
    olvane::EVENTMSG event{};
    if (EventFromMouseHook(message, mouse, event)) {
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
