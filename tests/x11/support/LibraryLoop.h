#pragma once
// Drives the library the way a program's event loop would: waits on
// OlvaneEventFd (and on any other descriptors of the test), dispatches, and
// runs the test's own scripted actions at their times.

#include <chrono>
#include <functional>
#include <vector>

namespace olvane::x11::test {

struct ScriptStep {
    int atMs;  // from the start of the run
    std::function<void()> action;
};

class LibraryLoop {
public:
    // Also polled, with a function to call when readable (the event log's).
    void AlsoWatch(int fd, std::function<void()> onReadable);
    // Runs until `done` is true or `timeoutMs` has passed; true when done.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs,
                  std::vector<ScriptStep> script = {});
    // Keeps dispatching for a while (to let late events in).
    void RunFor(int ms);

private:
    struct Watch {
        int fd;
        std::function<void()> onReadable;
    };
    std::vector<Watch> watches_;
};

}  // namespace olvane::x11::test
