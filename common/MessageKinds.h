#pragma once
// Every kind of record a macro file holds (docs/macro-format.md): its message
// number, its name and its class. The one list: the sessions, every backend's
// recorder and player, the shell tool and the tests take message numbers and
// their meaning from here. Values are the Windows journal's, which define the
// format, and one of Olvane's own (relative motion). No system header.
//
// A recorder or player dispatches on InputClass in a switch without a default,
// so that the compiler names any class it leaves out. A message the list does
// not know is of class NoInput: it plays nothing but still takes its turn and its
// time, and is stored and returned unchanged.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "OlvaneLib.h"

namespace olvane {

// A message that is no input: the system, or the user with Ctrl+Esc, ends
// journaling. Sessions see it through the GetMessage chain, never as a record.
inline constexpr std::uint32_t kWmCancelJournal = 0x004B;
// The pointer moved by (dx, dy) from wherever it was: paramL = dx and paramH =
// dy as signed 32-bit values, hwnd 0. Olvane's own record, for input that
// comes as motion without a screen position (a mouse read below the desktop).
inline constexpr std::uint32_t kRelativeMotion = 0x00FF;
inline constexpr std::uint32_t kWmKeyDown = 0x0100;  // also each auto-repeat of a held key
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmSysKeyDown = 0x0104;  // as kWmKeyDown, Alt down and Control not
inline constexpr std::uint32_t kWmSysKeyUp = 0x0105;
inline constexpr std::uint32_t kWmMouseMove = 0x0200;
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmLButtonUp = 0x0202;
inline constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
inline constexpr std::uint32_t kWmMButtonDown = 0x0207;
inline constexpr std::uint32_t kWmMButtonUp = 0x0208;
inline constexpr std::uint32_t kWmMButtonDblClk = 0x0209;
inline constexpr std::uint32_t kWmMouseWheel = 0x020A;
inline constexpr std::uint32_t kWmXButtonDown = 0x020B;
inline constexpr std::uint32_t kWmXButtonUp = 0x020C;
inline constexpr std::uint32_t kWmXButtonDblClk = 0x020D;
inline constexpr std::uint32_t kWmMouseHWheel = 0x020E;

// The journal's mouse range, which a recording that ignores the mouse leaves
// out (with relative motion: IsMouseMessage).
inline constexpr std::uint32_t kWmMouseFirst = 0x0200;
inline constexpr std::uint32_t kWmMouseLast = 0x020E;

// hwnd of an X-button record: which of the two extra buttons (anything but 2
// is the first).
inline constexpr std::uint32_t kXButton1 = 1;
inline constexpr std::uint32_t kXButton2 = 2;

// What a record asks of a player, and which of its fields mean what.
enum class InputClass : std::uint8_t {
    Key,             // paramL: virtual key | scan code << 8; paramH: 1 | 0x8000 if extended
    Pointer,         // the pointer moved to the screen position (paramL, paramH)
    Button,          // a button went down, up or was double-clicked at (paramL, paramH)
    Wheel,           // a wheel turned by hwnd (signed, 120 a notch) at (paramL, paramH)
    RelativeMotion,  // the pointer moved by (paramL, paramH), signed
    NoInput,         // no input: plays nothing, takes its time (X11 headers own "None")
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, X };
enum class ButtonAction : std::uint8_t { Down, Up, DoubleClick };

struct MessageKind {
    std::uint32_t message;
    const char* name;  // the Windows name; Olvane's own for relative motion
    InputClass inputClass;
    // Key: a key going down (a press or a repeat); a system key (Alt down, Control not).
    bool down = false;
    bool system = false;
    // Button: which button (for X, the record's hwnd says which) and what it did.
    MouseButton button = MouseButton::Left;
    ButtonAction action = ButtonAction::Down;
    // Wheel: the vertical wheel (else the horizontal one).
    bool vertical = false;
};

inline constexpr MessageKind kMessageKinds[] = {
    {kWmCancelJournal, "WM_CANCELJOURNAL", InputClass::NoInput},
    {kRelativeMotion, "OLVANE_RELATIVE_MOTION", InputClass::RelativeMotion},
    {kWmKeyDown, "WM_KEYDOWN", InputClass::Key, true, false},
    {kWmKeyUp, "WM_KEYUP", InputClass::Key, false, false},
    {kWmSysKeyDown, "WM_SYSKEYDOWN", InputClass::Key, true, true},
    {kWmSysKeyUp, "WM_SYSKEYUP", InputClass::Key, false, true},
    {kWmMouseMove, "WM_MOUSEMOVE", InputClass::Pointer},
    {kWmLButtonDown, "WM_LBUTTONDOWN", InputClass::Button, false, false, MouseButton::Left,
     ButtonAction::Down},
    {kWmLButtonUp, "WM_LBUTTONUP", InputClass::Button, false, false, MouseButton::Left,
     ButtonAction::Up},
    {kWmLButtonDblClk, "WM_LBUTTONDBLCLK", InputClass::Button, false, false, MouseButton::Left,
     ButtonAction::DoubleClick},
    {kWmRButtonDown, "WM_RBUTTONDOWN", InputClass::Button, false, false, MouseButton::Right,
     ButtonAction::Down},
    {kWmRButtonUp, "WM_RBUTTONUP", InputClass::Button, false, false, MouseButton::Right,
     ButtonAction::Up},
    {kWmRButtonDblClk, "WM_RBUTTONDBLCLK", InputClass::Button, false, false, MouseButton::Right,
     ButtonAction::DoubleClick},
    {kWmMButtonDown, "WM_MBUTTONDOWN", InputClass::Button, false, false, MouseButton::Middle,
     ButtonAction::Down},
    {kWmMButtonUp, "WM_MBUTTONUP", InputClass::Button, false, false, MouseButton::Middle,
     ButtonAction::Up},
    {kWmMButtonDblClk, "WM_MBUTTONDBLCLK", InputClass::Button, false, false, MouseButton::Middle,
     ButtonAction::DoubleClick},
    {kWmMouseWheel, "WM_MOUSEWHEEL", InputClass::Wheel, false, false, MouseButton::Left,
     ButtonAction::Down, true},
    {kWmXButtonDown, "WM_XBUTTONDOWN", InputClass::Button, false, false, MouseButton::X,
     ButtonAction::Down},
    {kWmXButtonUp, "WM_XBUTTONUP", InputClass::Button, false, false, MouseButton::X,
     ButtonAction::Up},
    {kWmXButtonDblClk, "WM_XBUTTONDBLCLK", InputClass::Button, false, false, MouseButton::X,
     ButtonAction::DoubleClick},
    {kWmMouseHWheel, "WM_MOUSEHWHEEL", InputClass::Wheel, false, false, MouseButton::Left,
     ButtonAction::Down, false},
};

// The list's row for the message; null for a message it does not know. Asked
// for every record played, so it looks nothing up: the rows stand in the
// order of their numbers, the mouse range's one after the other.
constexpr const MessageKind* FindMessageKind(std::uint32_t message) {
    constexpr std::size_t kFirstMouseRow = 6;
    if (message >= kWmMouseFirst && message <= kWmMouseLast) {
        return &kMessageKinds[kFirstMouseRow + (message - kWmMouseFirst)];
    }
    switch (message) {
        case kWmCancelJournal:
            return &kMessageKinds[0];
        case kRelativeMotion:
            return &kMessageKinds[1];
        case kWmKeyDown:
            return &kMessageKinds[2];
        case kWmKeyUp:
            return &kMessageKinds[3];
        case kWmSysKeyDown:
            return &kMessageKinds[4];
        case kWmSysKeyUp:
            return &kMessageKinds[5];
        default:
            return nullptr;
    }
}

// Every row is found as itself.
constexpr bool EveryKindFindsItsRow() {
    for (const MessageKind& kind : kMessageKinds) {
        if (FindMessageKind(kind.message) != &kind) {
            return false;
        }
    }
    return std::size(kMessageKinds) == 6 + (kWmMouseLast - kWmMouseFirst + 1);
}
static_assert(EveryKindFindsItsRow(), "kMessageKinds and FindMessageKind disagree");

// NoInput for a message the list does not know.
constexpr InputClass ClassOf(std::uint32_t message) {
    const MessageKind* kind = FindMessageKind(message);
    return kind != nullptr ? kind->inputClass : InputClass::NoInput;
}

constexpr bool IsKeyMessage(std::uint32_t message) {
    return ClassOf(message) == InputClass::Key;
}

// A key going down: a press, or a repeat of a held key.
constexpr bool IsKeyDownMessage(std::uint32_t message) {
    const MessageKind* kind = FindMessageKind(message);
    return kind != nullptr && kind->inputClass == InputClass::Key && kind->down;
}

// What a recording that ignores the mouse leaves out: the journal's mouse
// range 0x0200-0x020E (every number in it, known or not) and relative motion.
constexpr bool IsMouseMessage(std::uint32_t message) {
    return (message >= kWmMouseFirst && message <= kWmMouseLast) || message == kRelativeMotion;
}

// A record whose paramL and paramH are a screen position (a pointer move, a
// button or a wheel).
constexpr bool IsPositionedMessage(std::uint32_t message) {
    const InputClass inputClass = ClassOf(message);
    return inputClass == InputClass::Pointer || inputClass == InputClass::Button ||
           inputClass == InputClass::Wheel;
}

// The position of a button or wheel record that happened wherever the pointer
// was: both coordinates 0x80000000, which no screen has (desktops span a few
// tens of thousands of pixels either side of 0). Made by input that comes
// without a screen position (a mouse read below the desktop, a script's click
// before any move); a player presses such a button or turns such a wheel where
// the pointer is at that moment and moves nothing. A player that predates it
// moves the pointer to an edge or a corner of the screen first.
inline constexpr std::uint32_t kWherePointerIs = 0x80000000u;

constexpr bool IsWherePointerIs(const OlvaneEventMsg& record) {
    return record.paramL == kWherePointerIs && record.paramH == kWherePointerIs;
}

// A key record, as every recorder makes it: paramL the virtual-key code and the
// set-1 scan code above it, paramH a repeat count of 1 with 0x8000 for an
// extended key (E0-prefixed), hwnd 0. altDown and controlDown are the state
// with the event applied for a press and before it for a release, so that Alt's
// own press and release are system keys too.
constexpr OlvaneEventMsg KeyRecord(bool down, std::uint8_t vk, std::uint8_t scan, bool extended,
                                   bool altDown, bool controlDown, std::uint32_t time) {
    const bool system = altDown && !controlDown;
    const std::uint32_t message =
        down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
    return OlvaneEventMsg{message, vk | (std::uint32_t{scan} << 8), 1u | (extended ? 0x8000u : 0u),
                          time, 0};
}

struct Motion {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const Motion&, const Motion&) = default;
};

constexpr OlvaneEventMsg RelativeMotionRecord(Motion motion, std::uint32_t time) {
    return OlvaneEventMsg{kRelativeMotion, static_cast<std::uint32_t>(motion.dx),
                          static_cast<std::uint32_t>(motion.dy), time, 0};
}

// The motion of a relative-motion record.
constexpr Motion MotionOf(const OlvaneEventMsg& record) {
    return {static_cast<std::int32_t>(record.paramL), static_cast<std::int32_t>(record.paramH)};
}

}  // namespace olvane
