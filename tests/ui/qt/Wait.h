#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace olvane::test {

// How long a test waits for a state before it gives up. A wait ends as soon as
// its state holds, so this costs nothing when all is well; it is long enough
// for a machine with two cores that runs many X servers at once, where
// a window takes seconds to map or a key seconds to arrive.
constexpr int kPatienceMs = 30000;

// Runs the event loop until done() holds or timeoutMs has passed; done()'s last value.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = kPatienceMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Runs the event loop for ms milliseconds.
inline void Spin(int ms) {
    WaitFor([] { return false; }, ms);
}

}  // namespace olvane::test
