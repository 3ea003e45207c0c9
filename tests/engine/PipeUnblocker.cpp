#include "PipeUnblocker.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace olvane::test {

PipeUnblocker::PipeUnblocker(std::filesystem::path pipe) : pipe_(std::move(pipe)) {
    thread_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; })) {
            return;
        }
        lock.unlock();
        // Non-blocking for a writer fails unless someone waits to read: then
        // that reader is released; read and write together opens in any case.
        const int fd = ::open(pipe_.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) {
            released_ = true;
            ::close(fd);
        }
    });
}

PipeUnblocker::~PipeUnblocker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    done_.notify_all();
    thread_.join();
}

}  // namespace olvane::test
