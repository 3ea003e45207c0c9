#pragma once
// The fake's side of OlvaneEventFd and OlvaneDispatchEvents: work posted here
// makes the descriptor readable, and the next dispatch runs it, so a program's
// event loop can drive the fake system the way it drives the X11 layer.
// Where there are no descriptors (Windows) Fd() is -1 and work runs only when
// Dispatch is called.

#include <functional>
#include <vector>

namespace olvane::fake {

class FakeEventLoop {
public:
    FakeEventLoop();
    ~FakeEventLoop();
    FakeEventLoop(const FakeEventLoop&) = delete;
    FakeEventLoop& operator=(const FakeEventLoop&) = delete;

    // Readable while work is waiting; the same descriptor for the whole run.
    int Fd() const { return readFd_; }
    // Queues work for the next Dispatch (say, System().Record(...)).
    void Post(std::function<void()> work);
    // Runs all work queued so far, in order; work queued meanwhile waits for the
    // next call. Leaves the descriptor unreadable when nothing is left.
    void Dispatch();
    bool Pending() const { return !queue_.empty(); }
    // Drops queued work (between tests).
    void Clear();

private:
    void Drain();

    std::vector<std::function<void()>> queue_;
    int readFd_ = -1;
    int writeFd_ = -1;
};

// The one loop behind OlvaneEventFd and OlvaneDispatchEvents of the fake.
FakeEventLoop& EventLoop();

}  // namespace olvane::fake
