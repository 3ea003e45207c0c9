#include "LibraryLoop.h"

#include <poll.h>

#include <algorithm>

#include "OlvaneLib.h"

namespace olvane::x11::test {

void LibraryLoop::AlsoWatch(int fd, std::function<void()> onReadable) {
    watches_.push_back(Watch{fd, std::move(onReadable)});
}

bool LibraryLoop::RunUntil(const std::function<bool()>& done, int timeoutMs,
                           std::vector<ScriptStep> script) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto elapsedMs = [&start] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.atMs < b.atMs; });
    std::size_t next = 0;
    while (true) {
        while (next < script.size() && script[next].atMs <= elapsedMs()) {
            script[next++].action();
        }
        if (done() && next == script.size()) {
            return true;
        }
        const int now = elapsedMs();
        if (now >= timeoutMs) {
            return done();
        }
        int wait = timeoutMs - now;
        if (next < script.size()) {
            wait = std::min(wait, std::max(0, script[next].atMs - now));
        }
        std::vector<pollfd> fds{{OlvaneEventFd(), POLLIN, 0}};
        for (const Watch& watch : watches_) {
            fds.push_back(pollfd{watch.fd, POLLIN, 0});
        }
        poll(fds.data(), fds.size(), std::min(wait, 50));
        OlvaneDispatchEvents();
        for (const Watch& watch : watches_) {
            watch.onReadable();
        }
    }
}

void LibraryLoop::RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

}  // namespace olvane::x11::test
