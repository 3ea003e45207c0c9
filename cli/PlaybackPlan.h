#pragma once
// How play is to play, from its command line: what it hands the library and
// what it waits for first. Apart from the verb so that a test can see that each
// option reaches the library as meant.

#include <optional>

#include "OlvaneLib.h"
#include "Options.h"
#include "StartGate.h"

namespace olvane::cli {

struct PlaybackPlan {
    OlvanePlaybackOptions options{};
    OlvanePlaybackPace pace{1.0, 0, OLVANE_PACE_CATCH_UP};
    StartConditions start;
};

// play's options, for its parser and its --help.
Options PlayOptions();

// The plan from parsed options; none once a usage error naming the option, or
// the two that exclude each other, is printed.
std::optional<PlaybackPlan> PlanPlayback(const Options& options);

}  // namespace olvane::cli
