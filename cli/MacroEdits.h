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
// Turns the pointer's moves into relative motion by as much, for a game: the
// first record at a position stays as it is, so that the start holds; after
// it a move becomes the motion from where the pointer was (none when it does
// not move), and a button or wheel at a position becomes the motion there, if
// any, and the record where the pointer is. Relative motion goes on from
// where the pointer was. Returns how many distances did not fit 32 bits and
// were held at its edge.
std::size_t ToRelative(Macro& events);
// Turns relative motion into moves to the positions it sums to from (x, y),
// for the desktop: a move or a record at a position sets where the pointer is,
// and a button or wheel where the pointer is gets that position. Returns how
// many positions left the 32-bit range and were held at its edge.
std::size_t ToAbsolute(Macro& events, std::int32_t x, std::int32_t y);
// Moves every pointer position by (dx, dy), held to the 32-bit range (relative
// motion and a button or wheel where the pointer is have no position and stay). Returns how many
// positions had to be held.
std::size_t Offset(Macro& events, std::int64_t dx, std::int64_t dy);
// Divides every gap by factor (> 0), the first one (from the start) too,
// rounding the elapsed time so that no rounding error adds up.
void ChangeSpeed(Macro& events, double factor);
// Appends `next` after the last record of `events`, keeping next's own gaps
// (its first record's time counts from the end of `events`).
void Append(Macro& events, const Macro& next);

}  // namespace olvane::cli
