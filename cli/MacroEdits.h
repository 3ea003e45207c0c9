#pragma once
// The edits of 'olvane-cli transform' and 'cat', on macros in memory. Dropping
// a record keeps the times of the others, so its gap goes to the next record.

#include <cstddef>
#include <cstdint>

#include "MacroFiles.h"

namespace olvane::cli {

// Drops every mouse record (IsMouseMessage: the journal's mouse range and
// relative motion), as a recording that ignores the mouse does.
void DropMouse(Macro& events);
// Drops the records before the first one that plays something and after the
// last one that changes anything (a key, a button, a wheel notch or the
// pointer's position), then starts the macro at its first record (time 0).
void Trim(Macro& events);
// Drops pointer moves closer than `pixels` to the last move kept, except the
// last move before each button, wheel or relative-motion record, the first
// after relative motion (which leaves the pointer elsewhere) and the macro's
// last move. Returns how many were dropped.
std::size_t Simplify(Macro& events, double pixels);
// Moves every pointer position by (dx, dy), held to the 32-bit range (relative
// motion has no position and stays). Returns how many positions had to be held.
std::size_t Offset(Macro& events, std::int64_t dx, std::int64_t dy);
// Divides every gap by factor (> 0), the first one (from the start) too,
// rounding the elapsed time so that no rounding error adds up.
void ChangeSpeed(Macro& events, double factor);
// Appends `next` after the last record of `events`, keeping next's own gaps
// (its first record's time counts from the end of `events`).
void Append(Macro& events, const Macro& next);

}  // namespace olvane::cli
