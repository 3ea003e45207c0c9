#pragma once
// Every message the macro format knows, and a few it does not, with the class
// docs/macro-format.md gives each: the classification test checks the one list
// against it, and each platform's translation test plays and records these
// through its own layer, so that a kind a layer forgets shows there.

#include <cstdint>

#include "MessageKinds.h"

namespace olvane::test {

struct MessageKindCase {
    std::uint32_t message;
    InputClass inputClass;
    bool known;  // a kind of the format (else a message it does not know)
};

inline constexpr MessageKindCase kMessageKindCases[] = {
    {0x004B, InputClass::NoInput, true},  // WM_CANCELJOURNAL: a message, never a record's input
    {0x00FF, InputClass::RelativeMotion, true},
    {0x0100, InputClass::Key, true},
    {0x0101, InputClass::Key, true},
    {0x0104, InputClass::Key, true},
    {0x0105, InputClass::Key, true},
    {0x0200, InputClass::Pointer, true},
    {0x0201, InputClass::Button, true},
    {0x0202, InputClass::Button, true},
    {0x0203, InputClass::Button, true},
    {0x0204, InputClass::Button, true},
    {0x0205, InputClass::Button, true},
    {0x0206, InputClass::Button, true},
    {0x0207, InputClass::Button, true},
    {0x0208, InputClass::Button, true},
    {0x0209, InputClass::Button, true},
    {0x020A, InputClass::Wheel, true},
    {0x020B, InputClass::Button, true},
    {0x020C, InputClass::Button, true},
    {0x020D, InputClass::Button, true},
    {0x020E, InputClass::Wheel, true},
    {0x0000, InputClass::NoInput, false},
    {0x00FE, InputClass::NoInput, false},
    {0x0102, InputClass::NoInput, false},  // WM_CHAR
    {0x0103, InputClass::NoInput, false},
    {0x0113, InputClass::NoInput, false},  // WM_TIMER
    {0x01FF, InputClass::NoInput, false},
    {0x020F, InputClass::NoInput, false},
    {0x0210, InputClass::NoInput, false},
    {0xFFFFFFFF, InputClass::NoInput, false},
};

}  // namespace olvane::test
