// What play's options hand the library: the playback options and the pace it
// plays at (whose effect on the gaps the engine's paced playback tests pin on
// a fake clock), and what it waits for before starting.

#include <gtest/gtest.h>

#include "PlaybackPlan.h"

namespace olvane::cli {
namespace {

constexpr std::int32_t kCatchUp = OLVANE_PACE_CATCH_UP;

TEST(PlaybackPlan, EachOptionReachesTheLibraryAsMeant) {
    const struct {
        std::vector<std::string> args;
        OlvanePlaybackOptions options;
        OlvanePlaybackPace pace;
        StartConditions start;
    } cases[] = {
        // Catching up on a small lateness is play's default; --no-catch-up
        // counts every gap from when the event before was played.
        {{}, {true, false, 0, 0}, {1.0, 0, kCatchUp}, {0, true}},
        {{"--no-catch-up"}, {true, false, 0, 0}, {1.0, 0, 0}, {0, true}},
        {{"--no-c"}, {true, false, 0, 0}, {1.0, 0, 0}, {0, true}},
        {{"--speed", "2"}, {true, false, 0, 0}, {2.0, 0, kCatchUp}, {0, true}},
        {{"--spe=2"}, {true, false, 0, 0}, {2.0, 0, kCatchUp}, {0, true}},
        {{"-s", "0.5"}, {true, false, 0, 0}, {0.5, 0, kCatchUp}, {0, true}},
        {{"--repeat", "3", "-s", "20"}, {true, false, 0, 3}, {20.0, 0, kCatchUp}, {0, true}},
        {{"--loop", "--speed", "0.05", "--no-catch-up"},
         {true, false, 0, 0},
         {0.05, 1, 0},
         {0, true}},
        {{"--interval", "40"}, {false, false, 40, 0}, {1.0, 0, kCatchUp}, {0, true}},
        // The interval comes on top of the recorded gaps, which the speed scales.
        {{"-i", "3", "--add", "-s", "4"}, {false, true, 3, 0}, {4.0, 0, kCatchUp}, {0, true}},
        {{"--start-delay", "1.5", "--no-wait"},
         {true, false, 0, 0},
         {1.0, 0, kCatchUp},
         {1.5, false}},
    };
    for (const auto& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " ...";
        Options options = PlayOptions();
        std::vector<std::string> args = c.args;
        args.push_back("m.mac");
        ASSERT_EQ(options.Parse(args), std::nullopt) << shown;
        const std::optional<PlaybackPlan> plan = PlanPlayback(options);
        ASSERT_TRUE(plan.has_value()) << shown;
        EXPECT_EQ(plan->options.atRecordedSpeed, c.options.atRecordedSpeed) << shown;
        EXPECT_EQ(plan->options.addToRecordedTime, c.options.addToRecordedTime) << shown;
        EXPECT_EQ(plan->options.intervalMs, c.options.intervalMs) << shown;
        EXPECT_EQ(plan->options.repeatCount, c.options.repeatCount) << shown;
        EXPECT_EQ(plan->pace.speed, c.pace.speed) << shown;
        EXPECT_EQ(plan->pace.endless, c.pace.endless) << shown;
        EXPECT_EQ(plan->pace.catchUp, c.pace.catchUp) << shown;
        EXPECT_EQ(plan->start.delaySeconds, c.start.delaySeconds) << shown;
        EXPECT_EQ(plan->start.waitForRelease, c.start.waitForRelease) << shown;
    }
}

}  // namespace
}  // namespace olvane::cli
