#pragma once
// Other recorders' text formats (docs/macro-text.md, "Converting"):
//  - .xns session files: one device event a line, "KIND,TYPE,X,Y,BUTTON,
//    KEYCODE,SCREEN,TIME[,DEVICE,NAME]" with the X core event types (2 key
//    press, 3 key release, 4 button press, 5 button release, 6 motion), X
//    keycodes and server times in milliseconds; KIND 0 for a core event, 7 for
//    an XInput device's and 6 for the master device's copy of it. Read, and
//    written as the XTEST devices' XInput events.
//  - shell scripts of a command-line input tool: written as one chained call
//    of keydown, keyup, mousemove, mousedown, mouseup, click and sleep; read
//    in those forms and in the others people write (key chords, type,
//    mousemove_relative, chains, one command a line).
// Whatever a format cannot carry goes into the report.

#include <string>
#include <string_view>

#include "ConversionReport.h"
#include "KeyboardLayout.h"
#include "MacroFiles.h"
#include "TextForm.h"

namespace olvane::cli {

std::string WriteXns(const Macro& events, ConversionReport& report);
// False on a line that is no part of a session file or a device-event line it
// cannot read (error names line and column), and on a text without any device
// event (error.line 0: the whole file).
bool ReadXns(std::string_view text, Macro& events, ConversionReport& report, TextFormError& error);
// Keys are named by the keysym the layout types at their position.
std::string WriteInputScript(const Macro& events, const KeyboardLayout& layout,
                             ConversionReport& report);
// False on a line that holds what a macro cannot carry or what is no command
// of the tool (error names line and column). Keys and typed text are found on
// the layout. Times count from 0 at the script's start.
bool ReadInputScript(std::string_view text, const KeyboardLayout& layout, Macro& events,
                     ConversionReport& report, TextFormError& error);

}  // namespace olvane::cli
