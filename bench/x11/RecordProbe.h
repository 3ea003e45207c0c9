#pragma once
// An independent RECORD client on connections of its own, in a thread of its
// own: the server timestamps of every device event while it runs.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace olvane::bench {

struct ProbedEvent {
    int type;
    std::uint32_t time;
};

class RecordProbe {
public:
    RecordProbe();
    ~RecordProbe();
    // Stops recording and returns what was seen.
    std::vector<ProbedEvent> Stop();

private:
    void Run();

    std::atomic<bool> ready_{false};
    std::atomic<bool> stopping_{false};
    std::vector<ProbedEvent> events_;
    std::thread thread_;
};

}  // namespace olvane::bench
