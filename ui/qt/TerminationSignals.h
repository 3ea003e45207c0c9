#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a call on the user-interface thread:
// the handler only writes the signal's number into a pipe, whose reading end
// the Qt event loops watch (the nested loops of dialogs and message boxes too).
// Each signal's handler is taken back as it fires, so a second one of the same
// kind ends a program that hangs the way the system would have.

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>

#include "DescriptorWatch.h"

namespace olvane {

class TerminationSignals {
public:
    // One per process. onSignal gets the signal's number. Without a pipe (no
    // descriptors left) the signals keep the system's handling.
    explicit TerminationSignals(std::function<void(int)> onSignal);
    // Gives the signals back the handling they had.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    bool Drain();

    std::function<void(int)> onSignal_;
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

    int readFd_ = -1;
    struct sigaction previous_[std::size(kSignals)] = {};
    std::unique_ptr<DescriptorWatch> watch_;
};

}  // namespace olvane
