#include "PlaybackPlan.h"

#include <cstdint>

namespace olvane::cli {

Options PlayOptions() {
    return Options(
        "play", "[OPTION]... FILE|-",
        "Plays the macro FILE (or standard input) back into the focused window.\n"
        "Ctrl+Esc, Ctrl+C or SIGTERM cancels it; every key and button it pressed is\n"
        "released.",
        {
            {"repeat", 'r', "N", "play N more passes after the first"},
            {"loop", 'l', "", "play pass after pass until cancelled"},
            {"speed", 's', "F", "divide the recorded gaps by F (0.05 to 20)"},
            {"interval", 'i', "MS", "one event every MS milliseconds instead of as recorded"},
            {"add", 'a', "", "with --interval: MS on top of each recorded gap"},
            {"no-catch-up", 0, "",
             "count each gap from when the event before was\n"
             "played, so that a late event postpones all later\n"
             "ones (by default a lateness of up to 10 ms is\n"
             "made up in the next gap)"},
            {"start-delay", 'd', "SECONDS", "wait before starting"},
            {"no-wait", 0, "", "start while keys or buttons are still held down"},
            {"quiet", 'q', "", "no progress line and no notices"},
        });
}

std::optional<PlaybackPlan> PlanPlayback(const Options& options) {
    const bool endless = options.Has("loop");
    if (endless && options.Has("repeat")) {
        options.UsageError("--loop and --repeat exclude each other");
        return std::nullopt;
    }
    if (options.Has("add") && !options.Has("interval")) {
        options.UsageError("--add needs --interval");
        return std::nullopt;
    }
    if (options.Has("speed") && options.Has("interval") && !options.Has("add")) {
        options.UsageError("--speed scales recorded gaps, which --interval alone ignores");
        return std::nullopt;
    }
    const std::optional<std::int64_t> repeat = options.Integer("repeat", 0, UINT32_MAX, 0);
    const std::optional<double> speed = options.Decimal("speed", 0.05, 20, 1);
    const std::optional<std::int64_t> interval = options.Integer("interval", 0, UINT32_MAX, 0);
    const std::optional<double> delay = options.Decimal("start-delay", 0, 86400, 0);
    if (!repeat || !speed || !interval || !delay) {
        return std::nullopt;
    }
    PlaybackPlan plan;
    plan.options.atRecordedSpeed = !options.Has("interval");
    plan.options.addToRecordedTime = options.Has("add");
    plan.options.intervalMs = static_cast<std::uint32_t>(*interval);
    plan.options.repeatCount = static_cast<std::uint32_t>(*repeat);
    plan.pace = {*speed, endless ? 1 : 0, options.Has("no-catch-up") ? 0 : OLVANE_PACE_CATCH_UP};
    plan.start = {*delay, !options.Has("no-wait")};
    return plan;
}

}  // namespace olvane::cli
