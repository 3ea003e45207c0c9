#pragma once
// Reads an event node on a thread of its own while a player writes to the
// device, so that the kernel's small per-reader buffer never overflows, and
// keeps the time the kernel stamped on each key event.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace olvane::evdev::bench {

class NodeRecorder {
public:
    // Reads `node` until `count` key events have come, or none for a second.
    NodeRecorder(const std::string& node, std::size_t count);
    ~NodeRecorder();
    NodeRecorder(const NodeRecorder&) = delete;
    NodeRecorder& operator=(const NodeRecorder&) = delete;

    // Waits until the count is reached or nothing has come for a second, and
    // returns the stamps (ns on CLOCK_MONOTONIC) of the key events seen;
    // `dropped` tells whether the kernel dropped events for this reader.
    std::vector<std::int64_t> Collect(bool& dropped);

private:
    void Run(std::string node, std::size_t count);

    std::vector<std::int64_t> stamps_;
    std::atomic<bool> dropped_{false};
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

}  // namespace olvane::evdev::bench
