#include "EventTranslation.h"

#include "WheelNotches.h"

namespace olvane::win32 {
namespace {

// Normalised absolute coordinates (0..65535) that land on pixel `offset` of a
// span of `size` pixels, whichever way the system rounds them back.
LONG Normalise(LONG offset, LONG size) {
    if (size <= 1 || offset <= 0) {
        return 0;
    }
    if (offset >= size) {
        return 65535;
    }
    return static_cast<LONG>((static_cast<std::int64_t>(offset) * 65536 + size - 1) / size);
}

DWORD ButtonFlags(std::uint32_t message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return MOUSEEVENTF_LEFTDOWN;
        case WM_LBUTTONUP:
            return MOUSEEVENTF_LEFTUP;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return MOUSEEVENTF_RIGHTDOWN;
        case WM_RBUTTONUP:
            return MOUSEEVENTF_RIGHTUP;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return MOUSEEVENTF_MIDDLEDOWN;
        case WM_MBUTTONUP:
            return MOUSEEVENTF_MIDDLEUP;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            return MOUSEEVENTF_XDOWN;
        case WM_XBUTTONUP:
            return MOUSEEVENTF_XUP;
        case WM_MOUSEWHEEL:
            return MOUSEEVENTF_WHEEL;
        case WM_MOUSEHWHEEL:
            return MOUSEEVENTF_HWHEEL;
        default:
            return 0;
    }
}

// Key messages name either Shift, Control or Alt by the generic code; the side
// is in the scan code and the extended flag.
std::uint32_t GenericKeyCode(DWORD vk) {
    switch (vk) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return vk & 0xFFu;
    }
}

// The keyboard input of a key record; false when it names no key at all.
bool KeyInput(const olvane::EVENTMSG& event, INPUT& input) {
    const auto virtualKey = static_cast<WORD>(event.paramL & 0xFFu);
    const auto scan = static_cast<WORD>((event.paramL >> 8) & 0xFFu);
    input.type = INPUT_KEYBOARD;
    input.ki.dwExtraInfo = kInjectedTag;
    DWORD flags = IsKeyDownMessage(event.message) ? 0 : KEYEVENTF_KEYUP;
    if ((event.paramH & kExtendedKeyFlag) != 0) {
        flags |= KEYEVENTF_EXTENDEDKEY;
    }
    // By scan code, so the key lands whatever the keyboard layout; a key
    // recorded without one (synthetic input) can only be played by its code.
    // Windows ignores the code beside a scan code; Wine goes by it.
    if (scan == 0 && virtualKey == 0) {
        return false;
    }
    input.ki.wVk = virtualKey;
    // Pause shares its scan code with Num Lock, which is what the system
    // makes of that code when it is played: Pause goes by its code.
    if (scan != 0 && virtualKey != VK_PAUSE) {
        input.ki.wScan = scan;
        flags |= KEYEVENTF_SCANCODE;
    }
    input.ki.dwFlags = flags;
    return true;
}

// The mouse input of a pointer, button or wheel record.
void MouseInput(const olvane::EVENTMSG& event, const VirtualDesk& desk, INPUT& input) {
    const DWORD buttons = ButtonFlags(event.message);
    input.type = INPUT_MOUSE;
    input.mi.dwExtraInfo = kInjectedTag;
    // Every pointer event carries its position, so a press lands where it was
    // recorded; one recorded wherever the pointer was lands wherever it is.
    if (buttons != 0 && IsWherePointerIs(event)) {
        input.mi.dwFlags = buttons;
    } else {
        input.mi.dx = Normalise(static_cast<LONG>(event.paramL) - desk.left, desk.width);
        input.mi.dy = Normalise(static_cast<LONG>(event.paramH) - desk.top, desk.height);
        input.mi.dwFlags =
            MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons;
    }
    if ((buttons & (MOUSEEVENTF_WHEEL | MOUSEEVENTF_HWHEEL)) != 0) {
        input.mi.mouseData = static_cast<DWORD>(NotchesOfWheelRecord(event.hwnd).Delta());
    } else if ((buttons & (MOUSEEVENTF_XDOWN | MOUSEEVENTF_XUP)) != 0) {
        input.mi.mouseData = event.hwnd == XBUTTON2 ? XBUTTON2 : XBUTTON1;
    }
}

}  // namespace

olvane::EVENTMSG EventFromKeyboardHook(WPARAM message, const KBDLLHOOKSTRUCT& key,
                                       Modifiers modifiers) {
    const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    const bool system = modifiers.alt && !modifiers.control;
    olvane::EVENTMSG event{};
    event.message = up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    event.paramL = GenericKeyCode(key.vkCode) | (key.scanCode & 0xFFu) << 8;
    event.paramH = 1u | ((key.flags & LLKHF_EXTENDED) != 0 ? kExtendedKeyFlag : 0u);
    event.time = key.time;
    event.hwnd = 0;
    return event;
}

bool EventFromMouseHook(WPARAM message, const MSLLHOOKSTRUCT& mouse, olvane::EVENTMSG& event) {
    switch (ClassOf(static_cast<std::uint32_t>(message))) {
        case InputClass::Pointer:
        case InputClass::Button:
        case InputClass::Wheel:
            break;
        case InputClass::Key:
        case InputClass::RelativeMotion:
        case InputClass::NoInput:
            return false;
    }
    event.message = static_cast<std::uint32_t>(message);
    event.paramL = static_cast<std::uint32_t>(mouse.pt.x);
    event.paramH = static_cast<std::uint32_t>(mouse.pt.y);
    event.time = mouse.time;
    const auto high = static_cast<std::uint16_t>(mouse.mouseData >> 16);
    switch (message) {
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            event.hwnd = static_cast<std::uint32_t>(
                static_cast<std::int32_t>(static_cast<std::int16_t>(high)));
            break;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONUP:
        case WM_XBUTTONDBLCLK:
            event.hwnd = high;
            break;
        default:
            event.hwnd = 0;
            break;
    }
    return true;
}

bool InputForEvent(const olvane::EVENTMSG& event, const VirtualDesk& desk, INPUT& input) {
    input = INPUT{};
    switch (ClassOf(event.message)) {
        case InputClass::Key:
            return KeyInput(event, input);
        case InputClass::Pointer:
        case InputClass::Button:
        case InputClass::Wheel:
            MouseInput(event, desk, input);
            return true;
        case InputClass::RelativeMotion: {
            // A motion by a distance, as a mouse makes one: the system applies
            // the pointer's speed and acceleration to it, as to the mouse's own.
            const Motion motion = MotionOf(event);
            input.type = INPUT_MOUSE;
            input.mi.dwExtraInfo = kInjectedTag;
            input.mi.dx = motion.dx;
            input.mi.dy = motion.dy;
            input.mi.dwFlags = MOUSEEVENTF_MOVE;
            return true;
        }
        case InputClass::NoInput:
            return false;
    }
    return false;
}

olvane::EVENTMSG EventFromSystem(const ::EVENTMSG& system) {
    olvane::EVENTMSG event{};
    event.message = system.message;
    event.paramL = system.paramL;
    event.paramH = system.paramH;
    event.time = system.time;
    // Window handles carry 32 significant bits on 64-bit Windows.
    event.hwnd = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(system.hwnd));
    return event;
}

::EVENTMSG SystemFromEvent(const olvane::EVENTMSG& event) {
    ::EVENTMSG system{};
    system.message = event.message;
    system.paramL = event.paramL;
    system.paramH = event.paramH;
    system.time = event.time;
    // Sign-extended, as the system widens a 32-bit handle.
    system.hwnd =
        reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(event.hwnd)));
    return system;
}

}  // namespace olvane::win32
