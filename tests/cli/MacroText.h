#pragma once
// Macros for the tests, written in the text form so that tables stay readable.

#include <string>

#include "MacroFiles.h"

namespace olvane::cli::test {

// The records of the text's event lines (the header is added); fails the test
// when the text does not read.
Macro FromLines(const std::string& lines);
// The event lines of the text form of events, without the header.
std::string ToLines(const Macro& events);

}  // namespace olvane::cli::test
