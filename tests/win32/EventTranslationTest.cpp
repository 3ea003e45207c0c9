// The encoding of macro events on Windows, both ways, without a desktop.

#include <gtest/gtest.h>

#include "EventTranslation.h"
#include "MessageKindCases.h"
#include "WheelRecordCases.h"

namespace olvane::win32 {
namespace {

KBDLLHOOKSTRUCT Key(DWORD vk, DWORD scan, DWORD flags, DWORD time) {
    KBDLLHOOKSTRUCT key{};
    key.vkCode = vk;
    key.scanCode = scan;
    key.flags = flags;
    key.time = time;
    return key;
}

struct KeyCase {
    const char* name;
    WPARAM hookMessage;
    KBDLLHOOKSTRUCT key;
    Modifiers modifiers;
    std::uint32_t message;
    std::uint32_t paramL;
    std::uint32_t paramH;
};

TEST(EventFromKeyboardHook, EncodesKeyScanExtendedAndSystemKeys) {
    // clang-format off
    const KeyCase cases[] = {
        {"plain press", WM_KEYDOWN, Key('A', 0x1E, 0, 1000), {}, WM_KEYDOWN, 0x1E41, 1},
        {"plain release", WM_KEYUP, Key('A', 0x1E, LLKHF_UP, 1000), {}, WM_KEYUP, 0x1E41, 1},
        {"extended key", WM_KEYDOWN, Key(VK_RIGHT, 0x4D, LLKHF_EXTENDED, 1), {}, WM_KEYDOWN,
         0x4D27, 0x8001},
        {"Alt held", WM_SYSKEYDOWN, Key(VK_F4, 0x3E, LLKHF_ALTDOWN, 1), {true, false},
         WM_SYSKEYDOWN, 0x3E73, 1},
        {"Alt's own release", WM_KEYUP, Key(VK_LMENU, 0x38, LLKHF_UP, 1), {true, false},
         WM_SYSKEYUP, 0x3812, 1},
        // Control with Alt is AltGr on many layouts: ordinary keys, as the system sends.
        {"Control and Alt", WM_SYSKEYDOWN, Key('Q', 0x10, LLKHF_ALTDOWN, 1), {true, true},
         WM_KEYDOWN, 0x1051, 1},
        {"Control alone", WM_KEYDOWN, Key('C', 0x2E, 0, 1), {false, true}, WM_KEYDOWN, 0x2E43, 1},
        {"right Control: generic code, extended", WM_KEYDOWN,
         Key(VK_RCONTROL, 0x1D, LLKHF_EXTENDED, 1), {false, true}, WM_KEYDOWN, 0x1D11, 0x8001},
        {"left Shift: generic code", WM_KEYUP, Key(VK_LSHIFT, 0x2A, LLKHF_UP, 1), {}, WM_KEYUP,
         0x2A10, 1},
        {"right Shift", WM_KEYDOWN, Key(VK_RSHIFT, 0x36, 0, 1), {}, WM_KEYDOWN, 0x3610, 1},
        {"Num Lock: 0x45 extended", WM_KEYDOWN, Key(VK_NUMLOCK, 0x45, LLKHF_EXTENDED, 1), {},
         WM_KEYDOWN, 0x4590, 0x8001},
        {"wide scan code keeps its low byte", WM_KEYDOWN, Key(VK_PAUSE, 0x145, 0, 1), {},
         WM_KEYDOWN, 0x4513, 1},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        const olvane::EVENTMSG event = EventFromKeyboardHook(c.hookMessage, c.key, c.modifiers);
        EXPECT_EQ(event.message, c.message) << c.name;
        EXPECT_EQ(event.paramL, c.paramL) << c.name;
        EXPECT_EQ(event.paramH, c.paramH) << c.name;
        EXPECT_EQ(event.time, c.key.time) << c.name;
        EXPECT_EQ(event.hwnd, 0u) << c.name;
    }
}

struct MouseCase {
    const char* name;
    WPARAM message;
    LONG x;
    LONG y;
    DWORD mouseData;
    std::uint32_t hwnd;
};

TEST(EventFromMouseHook, EncodesPositionWheelDeltaAndXButton) {
    const MouseCase cases[] = {
        {"move", WM_MOUSEMOVE, 640, 512, 0, 0},
        {"left press", WM_LBUTTONDOWN, 10, 20, 0, 0},
        {"right release", WM_RBUTTONUP, 10, 20, 0, 0},
        {"middle press", WM_MBUTTONDOWN, 1, 2, 0, 0},
        {"wheel forward", WM_MOUSEWHEEL, 5, 6, 120u << 16, 120},
        {"wheel backward", WM_MOUSEWHEEL, 5, 6, 0xFF88u << 16, 0xFFFFFF88u},
        {"horizontal wheel", WM_MOUSEHWHEEL, 5, 6, 0xFF10u << 16, 0xFFFFFF10u},
        {"X button 2", WM_XBUTTONDOWN, 7, 8, XBUTTON2 << 16, 2},
        {"X button 1 release", WM_XBUTTONUP, 7, 8, XBUTTON1 << 16, 1},
        {"left of the primary monitor", WM_MOUSEMOVE, -1920, -10, 0, 0},
    };
    for (const MouseCase& c : cases) {
        MSLLHOOKSTRUCT mouse{};
        mouse.pt = {c.x, c.y};
        mouse.mouseData = c.mouseData;
        mouse.time = 4242;
        olvane::EVENTMSG event{};
        ASSERT_TRUE(EventFromMouseHook(c.message, mouse, event)) << c.name;
        EXPECT_EQ(event.message, c.message) << c.name;
        EXPECT_EQ(static_cast<std::int32_t>(event.paramL), c.x) << c.name;
        EXPECT_EQ(static_cast<std::int32_t>(event.paramH), c.y) << c.name;
        EXPECT_EQ(event.time, 4242u) << c.name;
        EXPECT_EQ(event.hwnd, c.hwnd) << c.name;
    }
}

TEST(EventFromMouseHook, RefusesWhatIsNoPointerInput) {
    MSLLHOOKSTRUCT mouse{};
    olvane::EVENTMSG event{};
    EXPECT_FALSE(EventFromMouseHook(WM_KEYDOWN, mouse, event));
    EXPECT_FALSE(EventFromMouseHook(WM_NCMOUSEMOVE, mouse, event));
}

constexpr VirtualDesk kDesk{0, 0, 1280, 1024};
// Two monitors, the second left of and above the primary one.
constexpr VirtualDesk kWideDesk{-1920, -200, 3200, 1224};

// The pixel that the system makes of normalised coordinates over a span.
LONG Denormalise(LONG normalised, LONG size) {
    return static_cast<LONG>((static_cast<std::int64_t>(normalised) * size) >> 16);
}

TEST(InputForEvent, PlaysKeysByScanCodeWithExtendedFlagAndRelease) {
    struct Case {
        const char* name;
        olvane::EVENTMSG event;
        WORD vk;
        WORD scan;
        DWORD flags;
    } cases[] = {
        // clang-format off
        {"press", {WM_KEYDOWN, 0x1E41, 1, 0, 0}, 'A', 0x1E, KEYEVENTF_SCANCODE},
        {"release", {WM_KEYUP, 0x1E41, 1, 0, 0}, 'A', 0x1E, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP},
        {"system press", {WM_SYSKEYDOWN, 0x3E73, 1, 0, 0}, VK_F4, 0x3E, KEYEVENTF_SCANCODE},
        {"system release", {WM_SYSKEYUP, 0x38A4, 1, 0, 0}, VK_LMENU, 0x38,
         KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP},
        {"extended", {WM_KEYDOWN, 0x4D27, 0x8001, 0, 0}, VK_RIGHT, 0x4D,
         KEYEVENTF_SCANCODE | KEYEVENTF_EXTENDEDKEY},
        {"no scan code: by virtual key", {WM_KEYDOWN, 0x00B3, 0x8001, 0, 0}, 0xB3, 0,
         KEYEVENTF_EXTENDEDKEY},
        {"Pause: by its code, its scan code is Num Lock's", {WM_KEYDOWN, 0x4513, 1, 0, 0},
         VK_PAUSE, 0, 0},
        {"Num Lock by scan code", {WM_KEYDOWN, 0x4590, 0x8001, 0, 0}, VK_NUMLOCK, 0x45,
         KEYEVENTF_SCANCODE | KEYEVENTF_EXTENDEDKEY},
        // clang-format on
    };
    for (const Case& c : cases) {
        INPUT input{};
        ASSERT_TRUE(InputForEvent(c.event, kDesk, input)) << c.name;
        EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_KEYBOARD)) << c.name;
        EXPECT_EQ(input.ki.wVk, c.vk) << c.name;
        EXPECT_EQ(input.ki.wScan, c.scan) << c.name;
        EXPECT_EQ(input.ki.dwFlags, c.flags) << c.name;
        EXPECT_EQ(input.ki.dwExtraInfo, kInjectedTag) << c.name;
    }
}

TEST(InputForEvent, PlaysPointerEventsAtTheirPositionOverTheVirtualDesk) {
    struct Case {
        const char* name;
        olvane::EVENTMSG event;
        VirtualDesk desk;
        DWORD buttons;
        DWORD mouseData;
    } cases[] = {
        {"move", {WM_MOUSEMOVE, 640, 512, 0, 0}, kDesk, 0, 0},
        {"origin", {WM_MOUSEMOVE, 0, 0, 0, 0}, kDesk, 0, 0},
        {"last pixel", {WM_MOUSEMOVE, 1279, 1023, 0, 0}, kDesk, 0, 0},
        {"left press", {WM_LBUTTONDOWN, 100, 200, 0, 0}, kDesk, MOUSEEVENTF_LEFTDOWN, 0},
        {"left double-click plays a press",
         {WM_LBUTTONDBLCLK, 100, 200, 0, 0},
         kDesk,
         MOUSEEVENTF_LEFTDOWN,
         0},
        {"right release", {WM_RBUTTONUP, 3, 4, 0, 0}, kDesk, MOUSEEVENTF_RIGHTUP, 0},
        {"middle press", {WM_MBUTTONDOWN, 3, 4, 0, 0}, kDesk, MOUSEEVENTF_MIDDLEDOWN, 0},
        {"wheel backward",
         {WM_MOUSEWHEEL, 3, 4, 0, 0xFFFFFF88u},
         kDesk,
         MOUSEEVENTF_WHEEL,
         0xFFFFFF88u},
        {"horizontal wheel", {WM_MOUSEHWHEEL, 3, 4, 0, 240}, kDesk, MOUSEEVENTF_HWHEEL, 240},
        {"X button 2", {WM_XBUTTONDOWN, 3, 4, 0, 2}, kDesk, MOUSEEVENTF_XDOWN, XBUTTON2},
        {"X button 1", {WM_XBUTTONUP, 3, 4, 0, 1}, kDesk, MOUSEEVENTF_XUP, XBUTTON1},
        {"on the left monitor",
         {WM_MOUSEMOVE, static_cast<std::uint32_t>(-1000), static_cast<std::uint32_t>(-150), 0, 0},
         kWideDesk,
         0,
         0},
        {"on the primary monitor",
         {WM_LBUTTONUP, 1279, 1023, 0, 0},
         kWideDesk,
         MOUSEEVENTF_LEFTUP,
         0},
    };
    for (const Case& c : cases) {
        INPUT input{};
        ASSERT_TRUE(InputForEvent(c.event, c.desk, input)) << c.name;
        EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_MOUSE)) << c.name;
        EXPECT_EQ(input.mi.dwFlags,
                  MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | c.buttons)
            << c.name;
        EXPECT_EQ(input.mi.mouseData, c.mouseData) << c.name;
        EXPECT_EQ(input.mi.dwExtraInfo, kInjectedTag) << c.name;
        EXPECT_GE(input.mi.dx, 0) << c.name;
        EXPECT_LE(input.mi.dx, 65535) << c.name;
        EXPECT_EQ(Denormalise(input.mi.dx, c.desk.width) + c.desk.left,
                  static_cast<LONG>(c.event.paramL))
            << c.name;
        EXPECT_EQ(Denormalise(input.mi.dy, c.desk.height) + c.desk.top,
                  static_cast<LONG>(c.event.paramH))
            << c.name;
    }
}

// A button or wheel recorded wherever the pointer was plays there: no move,
// no position. A move to those coordinates is a move all the same.
TEST(InputForEvent, PlaysButtonsWhereThePointerIsWithoutAMove) {
    constexpr std::uint32_t kWhere = olvane::kWherePointerIs;
    const struct {
        olvane::EVENTMSG event;
        DWORD flags;
        DWORD mouseData;
    } cases[] = {
        {{WM_LBUTTONDOWN, kWhere, kWhere, 0, 0}, MOUSEEVENTF_LEFTDOWN, 0},
        {{WM_RBUTTONUP, kWhere, kWhere, 0, 0}, MOUSEEVENTF_RIGHTUP, 0},
        {{WM_XBUTTONDOWN, kWhere, kWhere, 0, 2}, MOUSEEVENTF_XDOWN, XBUTTON2},
        {{WM_MOUSEWHEEL, kWhere, kWhere, 0, 240}, MOUSEEVENTF_WHEEL, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.message);
        INPUT input{};
        ASSERT_TRUE(InputForEvent(c.event, kWideDesk, input));
        EXPECT_EQ(input.mi.dwFlags, c.flags);
        EXPECT_EQ(input.mi.mouseData, c.mouseData);
        EXPECT_EQ(input.mi.dx, 0);
        EXPECT_EQ(input.mi.dy, 0);
    }
    INPUT move{};
    ASSERT_TRUE(InputForEvent({WM_MOUSEMOVE, kWhere, kWhere, 0, 0}, kWideDesk, move));
    EXPECT_EQ(move.mi.dwFlags, MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK);
}

TEST(InputForEvent, EveryPixelOfAWideDeskRoundTrips) {
    for (LONG x = kWideDesk.left; x < kWideDesk.left + kWideDesk.width; ++x) {
        INPUT input{};
        ASSERT_TRUE(InputForEvent({WM_MOUSEMOVE, static_cast<std::uint32_t>(x), 0, 0, 0}, kWideDesk,
                                  input));
        ASSERT_EQ(Denormalise(input.mi.dx, kWideDesk.width) + kWideDesk.left, x);
    }
}

TEST(InputForEvent, SkipsWhatIsNoInput) {
    INPUT input{};
    EXPECT_FALSE(InputForEvent({WM_CHAR, 'a', 1, 0, 0}, kDesk, input));
    EXPECT_FALSE(InputForEvent({WM_CANCELJOURNAL, 0, 0, 0, 0}, kDesk, input));
    EXPECT_FALSE(InputForEvent({WM_KEYDOWN, 0, 1, 0, 0}, kDesk, input));  // no key at all
    EXPECT_FALSE(InputForEvent({0x020F, 1, 2, 0, 0}, kDesk, input));
}

TEST(SystemEventConversion, KeepsFieldsAndWidensTheHandleWithItsSign) {
    const olvane::EVENTMSG events[] = {
        {WM_KEYDOWN, 0x1E41, 1, 2500, 0x00010203u},
        {WM_MOUSEWHEEL, 1, 2, 3, 0xFFFFFF88u},
        {WM_MOUSEMOVE, 0xFFFFFFFFu, 0x80000000u, 0xFFFFFFF6u, 0x80000000u},
    };
    for (const olvane::EVENTMSG& event : events) {
        const ::EVENTMSG system = SystemFromEvent(event);
        EXPECT_EQ(system.message, event.message);
        EXPECT_EQ(system.paramL, event.paramL);
        EXPECT_EQ(system.paramH, event.paramH);
        EXPECT_EQ(system.time, event.time);
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(system.hwnd),
                  static_cast<std::int32_t>(event.hwnd));
        const olvane::EVENTMSG back = EventFromSystem(system);
        EXPECT_EQ(back.message, event.message);
        EXPECT_EQ(back.paramL, event.paramL);
        EXPECT_EQ(back.paramH, event.paramH);
        EXPECT_EQ(back.time, event.time);
        EXPECT_EQ(back.hwnd, event.hwnd);
    }
}

}  // namespace
std::uint32_t Signed(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// Relative motion is a move by its distance: no position, nothing absolute,
// tagged as ours, and the whole signed range fits SendInput's fields.
TEST(InputForEvent, PlaysRelativeMotionAsAMoveByItsDistance) {
    const struct {
        std::int32_t dx;
        std::int32_t dy;
    } cases[] = {{5, -3}, {0, -1}, {-2147483647 - 1, 2147483647}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        INPUT input{};
        ASSERT_TRUE(
            InputForEvent({kRelativeMotion, Signed(c.dx), Signed(c.dy), 7, 0}, kWideDesk, input));
        EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_MOUSE));
        EXPECT_EQ(input.mi.dwFlags, static_cast<DWORD>(MOUSEEVENTF_MOVE));
        EXPECT_EQ(input.mi.dx, c.dx);
        EXPECT_EQ(input.mi.dy, c.dy);
        EXPECT_EQ(input.mi.mouseData, 0u);
        EXPECT_EQ(input.mi.dwExtraInfo, kInjectedTag);
    }
}

// The same bounds as every platform: one input that turns the wheel by the
// shared number of notches, signed by direction, both wheels alike.
TEST(InputForEvent, WheelRecordsPlayTheSharedNumberOfNotches) {
    const VirtualDesk desk{0, 0, 1280, 1024};
    for (const olvane::test::WheelRecordCase& c : olvane::test::kWheelRecordCases) {
        SCOPED_TRACE(c.name);
        for (const UINT message : {WM_MOUSEWHEEL, WM_MOUSEHWHEEL}) {
            INPUT input{};
            ASSERT_TRUE(InputForEvent({message, 5, 6, 0, c.hwnd}, desk, input));
            EXPECT_EQ(static_cast<std::int32_t>(input.mi.mouseData),
                      (c.forward ? 1 : -1) * c.notches * olvane::test::kNotch);
        }
    }
}

// Every message plays as its class says: keys on the keyboard, moves, buttons
// and wheels on the mouse at their position, relative motion on the mouse by
// its distance; whatever is no input plays nothing. The low-level mouse hook
// records exactly the pointer, button and wheel messages.
TEST(InputForEvent, EveryKindPlaysAsItsClassSays) {
    for (const olvane::test::MessageKindCase& c : olvane::test::kMessageKindCases) {
        SCOPED_TRACE(c.message);
        INPUT input{};
        const bool played = InputForEvent({c.message, 0x1E41, 1, 0, 0}, kDesk, input);
        MSLLHOOKSTRUCT mouse{};
        olvane::EVENTMSG recorded{};
        const bool fromMouseHook = EventFromMouseHook(c.message, mouse, recorded);
        switch (c.inputClass) {
            case InputClass::Key:
                ASSERT_TRUE(played);
                EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_KEYBOARD));
                EXPECT_FALSE(fromMouseHook);
                break;
            case InputClass::Pointer:
            case InputClass::Button:
            case InputClass::Wheel:
                ASSERT_TRUE(played);
                EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_MOUSE));
                EXPECT_NE(input.mi.dwFlags & MOUSEEVENTF_ABSOLUTE, 0u);
                EXPECT_TRUE(fromMouseHook);
                EXPECT_EQ(recorded.message, c.message);
                break;
            case InputClass::RelativeMotion:
                ASSERT_TRUE(played);
                EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_MOUSE));
                EXPECT_EQ(input.mi.dwFlags, static_cast<DWORD>(MOUSEEVENTF_MOVE));
                EXPECT_FALSE(fromMouseHook);
                break;
            case InputClass::NoInput:
                EXPECT_FALSE(played);
                EXPECT_FALSE(fromMouseHook);
                break;
        }
    }
}

}  // namespace olvane::win32
