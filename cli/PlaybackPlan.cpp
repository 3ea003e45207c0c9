#include "PlaybackPlan.h"

#include <cstdint>

namespace olvane::cli {

Options PlayOptions() {
    return Options(
        "play", "[OPTION]... FILE|-",
        "Plays the macro FILE (or standard input) back into the focused window, or\n"
        "into the window --window names, which it first activates; the macro's\n"
        "pointer positions stay screen positions either way. Ctrl+Esc, Ctrl+C or\n"
        "SIGTERM cancels it; every key and button it pressed is released.",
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
            {"window", 'w', "PATTERN",
             "first wait for a window whose name PATTERN (a regular\n"
             "expression, case aside) finds, and activate it"},
            {"window-timeout", 0, "SECONDS", "wait for it at most SECONDS (default 10)"},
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
    const std::optional<double> windowTimeout = options.Decimal("window-timeout", 0, 86400, 10);
    if (!repeat || !speed || !interval || !delay || !windowTimeout) {
        return std::nullopt;
    }
    if (options.Has("window-timeout") && !options.Has("window")) {
        options.UsageError("--window-timeout needs --window");
        return std::nullopt;
    }
    std::optional<TargetWindow> window;
    if (const std::optional<std::string> pattern = options.Value("window")) {
        try {
            window =
                TargetWindow{*pattern, std::regex(*pattern, std::regex::icase), *windowTimeout};
        } catch (const std::regex_error&) {
            options.UsageError("--window: '" + *pattern + "' is no regular expression");
            return std::nullopt;
        }
    }
    PlaybackPlan plan;
    plan.options.atRecordedSpeed = !options.Has("interval");
    plan.options.addToRecordedTime = options.Has("add");
    plan.options.intervalMs = static_cast<std::uint32_t>(*interval);
    plan.options.repeatCount = static_cast<std::uint32_t>(*repeat);
    plan.pace = {*speed, endless ? 1 : 0, options.Has("no-catch-up") ? 0 : OLVANE_PACE_CATCH_UP};
    plan.start = {*delay, !options.Has("no-wait")};
    plan.window = std::move(window);
    return plan;
}

}  // namespace olvane::cli
