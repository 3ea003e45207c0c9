#pragma once

#include <string>

namespace olvane::test {

// Saves what the screen shows of the X window (its frame included, composited as
// the user sees it) as name.png in the artifacts folder, padded by margin
// pixels on each side. False when it could not be saved.
bool SaveScreenshot(unsigned long window, const std::string& name, int margin = 0);

}  // namespace olvane::test
