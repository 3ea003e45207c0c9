#pragma once
// The Options file: eleven text lines under the user's settings folder.

#include <string>

#include "PlaybackOptions.h"
#include "UiOptions.h"

namespace olvane {

// The Options file's full path, or the bare name "Options" when no settings
// folder can be found; tries to create the program's folder on the way.
std::string GetOptionsFilePath();

// Fills all three with the file's values; whatever the file lacks keeps its default.
void LoadOptions(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui);

// Replaces the whole file with the three records; reports nothing.
void SaveOptions(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui);

}  // namespace olvane
