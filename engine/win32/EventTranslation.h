#pragma once
// Pure conversions between the system's input records and macro events, so the
// encoding can be checked without a desktop. Macro events use the journal-hook
// encoding on every platform:
// - keys: WM_KEYDOWN/WM_KEYUP, or WM_SYSKEYDOWN/WM_SYSKEYUP while Alt is down
//   without Control; paramL = virtual key | scan code << 8, with the generic
//   codes of Shift, Control and Alt; paramH = 1, with 0x8000 added for an
//   extended key;
// - mouse: paramL/paramH = screen x/y in physical pixels (both 0x80000000 for
//   a button or wheel wherever the pointer is, IsWherePointerIs); hwnd = the signed wheel
//   delta for both wheels, the X button (1 or 2) for the X-button messages.

#include <windows.h>

#include <cstdint>

#include "HookTypes.h"

namespace olvane::win32 {

// dwExtraInfo of every input this library injects, so that its own hooks can
// tell played input from the user's.
inline constexpr ULONG_PTR kInjectedTag = 0x4F4C564E;  // "OLVN"

inline constexpr std::uint32_t kExtendedKeyFlag = 0x8000;

// The state of the modifiers as the stream of key events has set them,
// the event being translated included when it presses one.
struct Modifiers {
    bool alt = false;
    bool control = false;
};

// A keyboard event of a low-level hook (wParam is WM_KEYDOWN, WM_SYSKEYDOWN, ...).
olvane::EVENTMSG EventFromKeyboardHook(WPARAM message, const KBDLLHOOKSTRUCT& key,
                                       Modifiers modifiers);
// A mouse event of a low-level hook; false for messages that are no input event.
bool EventFromMouseHook(WPARAM message, const MSLLHOOKSTRUCT& mouse, olvane::EVENTMSG& event);

// The virtual desktop in physical pixels, for absolute pointer positions.
struct VirtualDesk {
    LONG left = 0;
    LONG top = 0;
    LONG width = 1;
    LONG height = 1;
};

// The input that plays one event, tagged as this library's; false for an event
// that is no keyboard or mouse input. Relative motion is a move by its
// distance (MOUSEEVENTF_MOVE without MOUSEEVENTF_ABSOLUTE).
bool InputForEvent(const olvane::EVENTMSG& event, const VirtualDesk& desk, INPUT& input);

// The journal hooks' own record, whose hwnd is pointer-sized on 64-bit Windows.
olvane::EVENTMSG EventFromSystem(const ::EVENTMSG& system);
::EVENTMSG SystemFromEvent(const olvane::EVENTMSG& event);

}  // namespace olvane::win32
