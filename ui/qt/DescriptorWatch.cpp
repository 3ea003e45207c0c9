#include "DescriptorWatch.h"

namespace olvane {

DescriptorWatch::DescriptorWatch(int fd, std::function<bool()> dispatch)
    : dispatch_(std::move(dispatch)) {
    if (fd < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        if (dispatch_ && !dispatch_()) {
            notifier_->setEnabled(false);
        }
    });
}

}  // namespace olvane
