#pragma once
// What OlvaneReleaseLeftovers did, in the words olvane-cli says it.

#include <string>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::cli {

// "released 4 keys and 3 buttons; auto-repeat back on for 1 key"; empty when
// nothing was released or turned back on.
std::string LeftoverSummary(const OlvaneLeftovers& report);
// What the user should know about the folder of records: entries nothing was
// taken from, a folder that could not be used, playbacks left running.
std::vector<std::string> LeftoverWarnings(const OlvaneLeftovers& report);

}  // namespace olvane::cli
