#pragma once

#include <functional>
#include <string>

namespace olvane {

// The user's base settings folder, without a trailing slash: $XDG_CONFIG_HOME
// when it is an absolute path, otherwise ~/.config, where ~ is $HOME when that
// is absolute and else the account's home folder from `accountHome`. Empty when
// none of them gives an absolute path. Null pointers stand for unset variables.
std::string ConfigBase(const char* xdgConfigHome, const char* home,
                       const std::function<std::string()>& accountHome);

}  // namespace olvane
