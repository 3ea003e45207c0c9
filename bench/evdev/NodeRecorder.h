#pragma once
// Reads an event node on a thread of its own while a player writes to the
// device, so that the kernel's small per-reader buffer never overflows, and
// keeps the time the kernel stamped on each report of input (keys, buttons,
// motion; a playback device's lights are no input).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace olvane::evdev::bench {

class NodeRecorder {
public:
    // Reads `node` until `count` reports have come, or none for `quietMs`.
    NodeRecorder(const std::string& node, std::size_t count, int quietMs = 1000);
    ~NodeRecorder();
    NodeRecorder(const NodeRecorder&) = delete;
    NodeRecorder& operator=(const NodeRecorder&) = delete;

    // Waits until the count is reached or nothing has come for a second, and
    // returns the stamps (ns on CLOCK_MONOTONIC) of the reports seen;
    // `dropped` tells whether the kernel dropped events for this reader.
    std::vector<std::int64_t> Collect(bool& dropped);

private:
    void Run(std::string node, std::size_t count, int quietMs);

    std::vector<std::int64_t> stamps_;
    std::atomic<bool> dropped_{false};
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

}  // namespace olvane::evdev::bench
