#pragma once
// One function per verb of olvane-cli. Each gets the arguments after the verb's
// name, prints its own --help, and returns an ExitStatus.

#include <string>
#include <vector>

namespace olvane::cli {

// Defined in PlayCommand.cpp, RecordCommand.cpp and ReleaseCommand.cpp.
int RunPlay(const std::vector<std::string>& args);
int RunRecord(const std::vector<std::string>& args);
int RunRelease(const std::vector<std::string>& args);

class StatusLine;
// What play and record do first: let go of what killed playbacks left (whose
// keys would otherwise keep them waiting for nothing to be held), saying so.
void ReleaseLeftoversAtStart(StatusLine& status);

int RunInfo(const std::vector<std::string>& args);
int RunDump(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunTransform(const std::vector<std::string>& args);
int RunCat(const std::vector<std::string>& args);
int RunConvert(const std::vector<std::string>& args);
int RunDoctor(const std::vector<std::string>& args);

}  // namespace olvane::cli
