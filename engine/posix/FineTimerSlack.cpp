#include "FineTimerSlack.h"

#include <sys/prctl.h>

namespace olvane {

void FineTimerSlack::Tighten() {
    saved_ = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0);
}

void FineTimerSlack::Restore() {
    if (saved_ > 0) {
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(saved_), 0, 0, 0);
        saved_ = 0;
    }
}

}  // namespace olvane
