#pragma once
// The vocabulary shared by the sessions and every platform layer: hook kinds,
// hook codes, the records that hook procedures receive, and a few key codes;
// the message numbers and their classes are those of MessageKinds.h. Values
// are those of the Windows journal hooks, which define the macro format.

#include <cstdint>

#include "MessageKinds.h"
#include "OlvaneLib.h"

namespace olvane {

using EVENTMSG = OlvaneEventMsg;
static_assert(sizeof(EVENTMSG) == 20, "an event is five 32-bit fields");

using HookHandle = std::uintptr_t;  // 0 means none
using ModuleHandle = void*;
using HookResult = std::intptr_t;

// A hook procedure, called by the platform with the arguments of the hook kind.
using HookProc = HookResult (*)(int code, std::uintptr_t wParam, std::intptr_t lParam);

enum class HookType : int {
    JournalRecord = 0,    // lParam: EVENTMSG* of an event just taken from the input
    JournalPlayback = 1,  // lParam: EVENTMSG* to fill (HC_GETNEXT)
    GetMsg = 3,           // lParam: MessageRecord* of a message being retrieved
};

inline constexpr int kHcAction = 0;
inline constexpr int kHcGetNext = 1;
inline constexpr int kHcSkip = 2;
inline constexpr int kHcNoRemove = 3;
inline constexpr int kHcSysModalOff = 4;
inline constexpr int kHcSysModalOn = 5;

// wParam of a GetMessage hook call: whether the message is removed or only peeked.
inline constexpr std::uintptr_t kPmNoRemove = 0;
inline constexpr std::uintptr_t kPmRemove = 1;

inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkMenu = 0x12;
inline constexpr int kVkPause = 0x13;
inline constexpr int kVkEscape = 0x1B;

// How a recording's hook receives the pointer's movement (Hooks::RecordMotionAs).
enum class PointerMotion : std::uint8_t {
    Positions,  // moves to screen positions (WM_MOUSEMOVE), as the desktop's pointer went
    Distances,  // relative motion (kRelativeMotion): the device's own distances, before
                // acceleration, whether or not another program holds or hides the pointer
};

// A retrieved message as a GetMessage hook sees it; laid out like the Windows
// MSG record so that a Windows layer can pass the system's record unchanged.
struct MessageRecord {
    void* hwnd;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::uint32_t time;
    std::int32_t x;
    std::int32_t y;
};

}  // namespace olvane
