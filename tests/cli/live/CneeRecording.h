#pragma once
// The peer recorder cnee recording the desktop's keys and pointer into a
// session file, from the moment it is ready until its stop key (F12) is
// pressed: what a person who records with it gets.

#include <sys/types.h>

#include <string>

namespace olvane::cli::test {

class CneeRecording {
public:
    // Starts cnee and waits until it records (it takes a while to begin after
    // it starts): Shift is tapped until its first event reaches the file.
    explicit CneeRecording(const std::string& file);
    ~CneeRecording();  // kills a cnee still running
    CneeRecording(const CneeRecording&) = delete;
    CneeRecording& operator=(const CneeRecording&) = delete;

    bool Ready() const { return ready_; }
    // Presses the stop key and waits for cnee to end; true when it ended of
    // itself with status 0.
    bool Stop();

private:
    std::string file_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace olvane::cli::test
