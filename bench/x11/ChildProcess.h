#pragma once
// Running another program to its end, as a shell would, and timing it.

#include <string>
#include <vector>

namespace olvane::bench {

struct ChildRun {
    bool started = false;
    int exitStatus = -1;  // -1 when it did not exit normally
    double seconds = 0;   // from the start to its exit
};

// Runs args[0] with the arguments after it; `environment` entries
// ("NAME=value") are added to this process's environment for it.
ChildRun RunToEnd(const std::vector<std::string>& args,
                  const std::vector<std::string>& environment = {});

// A settings folder for the program, removed with the object: its Options
// file plays at the recorded speed (or at an interval of intervalMs) with no
// hot keys, and closes the program after the playback.
class ProgramSettings {
public:
    explicit ProgramSettings(bool atRecordedSpeed, unsigned intervalMs = 0);
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    bool Ready() const { return !folder_.empty(); }
    // "XDG_CONFIG_HOME=..." for RunToEnd.
    std::string Environment() const { return "XDG_CONFIG_HOME=" + folder_; }

private:
    std::string folder_;
};

}  // namespace olvane::bench
