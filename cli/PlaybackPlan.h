#pragma once
// How play is to play, from its command line: what it hands the library and
// what it waits for first. Apart from the verb so that a test can see that each
// option reaches the library as meant.

#include <optional>
#include <regex>
#include <string>

#include "OlvaneLib.h"
#include "Options.h"
#include "StartGate.h"

namespace olvane::cli {

// The window to aim the playback at first (--window): found by its name, then
// activated; none to play into whatever has the keyboard.
struct TargetWindow {
    std::string pattern;  // as given, for messages
    std::regex match;     // case aside, anywhere in the name
    double timeoutSeconds = 10;
};

struct PlaybackPlan {
    OlvanePlaybackOptions options{};
    OlvanePlaybackPace pace{1.0, 0, OLVANE_PACE_CATCH_UP};
    StartConditions start;
    std::optional<TargetWindow> window;
};

// play's options, for its parser and its --help.
Options PlayOptions();

// The plan from parsed options; none once a usage error naming the option, or
// the two that exclude each other, is printed.
std::optional<PlaybackPlan> PlanPlayback(const Options& options);

}  // namespace olvane::cli
