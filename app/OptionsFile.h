#pragma once
// The eleven lines of the Options file, apart from where the file lies.

#include <streambuf>
#include <string>

#include "PlaybackOptions.h"
#include "UiOptions.h"

namespace olvane {

// The file's bytes for the three records: ten lines ending in CR LF, then the
// last one with no line end.
std::string FormatOptions(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui);

// Reads the file's values into the three records in file order. The first read
// that fails ends the reading, so that field and all later ones keep whatever
// they held before (the caller's defaults).
void ParseOptions(std::streambuf& in, bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui);

}  // namespace olvane
