#pragma once
// A load on the machine for as long as the object lives: N processes, each
// spinning on a core, as a busy desktop runs other programs beside the one
// that plays.

#include <sys/types.h>

#include <vector>

namespace olvane::bench {

class BusyLoops {
public:
    explicit BusyLoops(int count);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> pids_;
};

}  // namespace olvane::bench
