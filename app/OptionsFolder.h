#pragma once

#include <string>

namespace olvane {

// The program's own settings folder, with a trailing separator, after trying to
// create it (a folder that cannot be made is returned all the same: opening the
// file in it then fails, and the store falls back to its defaults). Empty when
// the user's base settings folder cannot be found at all.
std::string OptionsFolder();

}  // namespace olvane
