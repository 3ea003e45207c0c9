#include "TickClock.h"

#include <time.h>

namespace olvane::evdev {

std::int64_t TickClock::NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace olvane::evdev
