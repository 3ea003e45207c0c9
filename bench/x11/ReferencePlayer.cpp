#include "ReferencePlayer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cstdint>

namespace olvane::bench {
namespace {

constexpr std::int64_t kMadeUpLatenessMs = 10;

std::int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

void SleepUntilMs(std::int64_t ms) {
    const timespec at{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

void Inject(Display* display, const OlvaneEventMsg& event) {
    switch (event.message) {
        case 0x0200:
            XTestFakeMotionEvent(display, DefaultScreen(display), static_cast<int>(event.paramL),
                                 static_cast<int>(event.paramH), CurrentTime);
            break;
        case 0x0100:
        case 0x0101:
            // Plain keys only: the keycode is the set-1 scan code's evdev code + 8.
            XTestFakeKeyEvent(display, ((event.paramL >> 8) & 0xFF) + 8,
                              event.message == 0x0100 ? True : False, CurrentTime);
            break;
        default:
            break;
    }
    XFlush(display);
}

}  // namespace

bool PlayAsReference(const std::vector<OlvaneEventMsg>& macro, TimingRule rule) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    std::int64_t countFrom = NowMs();
    std::uint32_t previousTime = 0;
    for (std::size_t i = 0; i < macro.size(); ++i) {
        const auto gap = static_cast<std::int32_t>(macro[i].time - previousTime);
        previousTime = macro[i].time;
        const std::int64_t due = countFrom + (gap > 0 ? gap : 0);
        SleepUntilMs(due);
        Inject(display, macro[i]);
        const std::int64_t taken = NowMs();
        const bool madeUp = rule == TimingRule::CatchUp && taken - due <= kMadeUpLatenessMs;
        countFrom = madeUp ? due : taken;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

}  // namespace olvane::bench
