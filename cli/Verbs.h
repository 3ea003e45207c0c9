#pragma once
// One function per verb of olvane-cli. Each gets the arguments after the verb's
// name, prints its own --help, and returns an ExitStatus.

#include <string>
#include <vector>

namespace olvane::cli {

// Defined in PlayCommand.cpp and RecordCommand.cpp.
int RunPlay(const std::vector<std::string>& args);
int RunRecord(const std::vector<std::string>& args);

int RunInfo(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunTransform(const std::vector<std::string>& args);
int RunCat(const std::vector<std::string>& args);
int RunConvert(const std::vector<std::string>& args);
int RunDoctor(const std::vector<std::string>& args);

}  // namespace olvane::cli
