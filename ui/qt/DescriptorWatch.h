#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace olvane {

// Calls dispatch on the user-interface thread whenever fd is readable, from
// any Qt event loop, the nested loops of modal dialogs and message boxes
// included. A negative fd watches nothing; dispatch returns false to stop
// watching (the descriptor has gone bad).
class DescriptorWatch {
public:
    DescriptorWatch(int fd, std::function<bool()> dispatch);

private:
    std::function<bool()> dispatch_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace olvane
