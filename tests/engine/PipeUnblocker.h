#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace olvane::test {

// For a call that might wait on a pipe for ever: if the call has not returned
// when this is told to stop waiting, or after some seconds, the pipe's other end
// is opened and closed, so the call returns and the test's checks judge what it
// did. A call that never opens the pipe is not touched.
class PipeUnblocker {
public:
    explicit PipeUnblocker(std::filesystem::path pipe);
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;
    // True when the call had to be released: it waited on the pipe.
    bool Released() const { return released_; }

private:
    std::filesystem::path pipe_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> released_{false};
    std::thread thread_;
};

}  // namespace olvane::test
