#include "ReferencePlayer.h"

#include <linux/input.h>
#include <time.h>

#include <cerrno>
#include <system_error>

namespace olvane::evdev::bench {

std::int64_t MonotonicNowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::vector<std::int64_t> PlayAtDeadlines(test::PersonDevice& device,
                                          const std::vector<OlvaneEventMsg>& macro,
                                          std::int64_t startNs) {
    std::vector<std::int64_t> deadlines;
    deadlines.reserve(macro.size());
    for (std::size_t i = 0; i < macro.size(); ++i) {
        const std::int64_t deadline =
            startNs + std::int64_t{macro[i].time - macro.front().time} * 1'000'000;
        const timespec due{static_cast<time_t>(deadline / 1'000'000'000),
                           static_cast<long>(deadline % 1'000'000'000)};
        int result = 0;
        while ((result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr)) == EINTR) {
        }
        if (result != 0) {
            throw std::system_error(result, std::generic_category(), "clock_nanosleep");
        }
        device.Key(KEY_A, i % 2 == 0 ? 1 : 0);
        deadlines.push_back(deadline);
    }
    return deadlines;
}

}  // namespace olvane::evdev::bench
