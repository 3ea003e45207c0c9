// Playback at a chosen pace on the fake system: gaps divided by the speed
// without the rounding adding up, the speed's bounds, and endless passes.

#include <cmath>
#include <limits>

#include "EngineFixture.h"

namespace olvane::test {
namespace {

std::vector<std::uint32_t> EveryMillisecond(std::uint32_t count) {
    std::vector<std::uint32_t> times;
    for (std::uint32_t t = 1; t <= count; ++t) {
        times.push_back(t);
    }
    return times;
}

class PacedPlaybackTest : public EngineTest {
protected:
    std::int32_t Start(const std::vector<EVENTMSG>& events, OlvanePlaybackOptions options,
                       const OlvanePlaybackPace* pace) {
        return PlaybackFromPaced(WriteMacro(events).c_str(), options, pace, OnFinished, OnProgress);
    }

    std::vector<std::uint32_t> PlayedAfter(std::uint32_t start) const {
        std::vector<std::uint32_t> ticks;
        for (const PlayedEvent& played : system_.Played()) {
            ticks.push_back(played.tick - start);
        }
        return ticks;
    }
};

struct PaceCase {
    const char* name;
    OlvanePlaybackOptions options;
    double speed;
    std::vector<std::uint32_t> recorded;
    std::vector<std::uint32_t> playedAt;  // after the start
};

class PaceTimingTest : public PacedPlaybackTest, public ::testing::WithParamInterface<PaceCase> {};

INSTANTIATE_TEST_SUITE_P(
    Speeds, PaceTimingTest,
    ::testing::Values(
        PaceCase{"TwiceAsFast", Options(true, false, 0, 0), 2.0, {100, 250, 250}, {50, 125, 125}},
        PaceCase{"HalfAsFast", Options(true, false, 0, 0), 0.5, {100, 250, 250}, {200, 500, 500}},
        PaceCase{"OneIsAsRecorded", Options(true, false, 0, 0), 1.0, {7, 19, 20}, {7, 19, 20}},
        // The interval is the caller's own figure: only the recorded part is scaled.
        PaceCase{
            "AddedIntervalIsNotScaled", Options(false, true, 500, 0), 2.0, {100, 250}, {550, 1125}},
        PaceCase{"OwnSpeedIgnoresIt", Options(false, false, 500, 0), 4.0, {100, 250}, {500, 1000}},
        // Every later pass starts its first gap afresh, scaled like the others.
        PaceCase{"RepeatedPassesScaleAlike",
                 Options(true, false, 0, 1),
                 4.0,
                 {100, 300},
                 {25, 75, 100, 150}},
        // A gap that wraps below zero stays due at once instead of in 24 days.
        PaceCase{"BackwardsGapIsDueAtOnce",
                 Options(true, false, 0, 0),
                 2.0,
                 {300, 100, 120},
                 {150, 150, 160}},
        // Half a millisecond each: rounding each gap alone would play 100 ms.
        PaceCase{
            "RoundingDoesNotAddUp", Options(true, false, 0, 0), 2.0, EveryMillisecond(100), {}},
        PaceCase{"ThirdsDoNotAddUp", Options(true, false, 0, 0), 3.0, EveryMillisecond(90), {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PaceTimingTest, EachGapIsTheRecordedOneDividedBySpeed) {
    const PaceCase& c = GetParam();
    system_.SetTick(5000);
    const OlvanePlaybackPace pace{c.speed, 0, 0};
    ASSERT_EQ(Start(KeysAt(c.recorded), c.options, &pace), 0);
    system_.PlayAll();
    const std::vector<std::uint32_t> played = PlayedAfter(5000);
    if (!c.playedAt.empty()) {
        EXPECT_EQ(played, c.playedAt);
    } else {
        // Each event within a millisecond of its exact scaled time, to the end.
        ASSERT_EQ(played.size(), c.recorded.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            const double exact = c.recorded[i] / c.speed;
            EXPECT_LE(std::fabs(played[i] - exact), 1.0) << "event " << i;
        }
    }
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(PacedPlaybackTest, NoPacePlaysAsPlaybackFromDoes) {
    ASSERT_EQ(Start(KeysAt({100, 250}), Options(true, false, 0, 1), nullptr), 0);
    system_.PlayAll();
    EXPECT_EQ(PlayedAfter(0), (std::vector<std::uint32_t>{100, 250, 350, 500}));
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(PacedPlaybackTest, SpeedOutsideItsBoundsStartsNothing) {
    const std::string path = WriteMacro(KeysAt({10}));
    for (double speed : {0.0, -1.0, 0.049, 20.001, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        const OlvanePlaybackPace pace{speed, 0, 0};
        EXPECT_EQ(PlaybackFromPaced(path.c_str(), Options(true, false, 0, 0), &pace, OnFinished,
                                    OnProgress),
                  87)
            << "speed " << speed;
        EXPECT_EQ(system_.InstalledCount(), 0u);
        EXPECT_EQ(Library().activePlayback, nullptr);
    }
    EXPECT_EQ(Callbacks().finished, 0);
    for (double speed : {0.05, 20.0}) {
        const OlvanePlaybackPace pace{speed, 0, 0};
        EXPECT_EQ(PlaybackFromPaced(path.c_str(), Options(true, false, 0, 0), &pace, OnFinished,
                                    OnProgress),
                  0)
            << "speed " << speed;
        system_.PlayAll();
    }
    EXPECT_EQ(Callbacks().finished, 2);
}

TEST_F(PacedPlaybackTest, EndlessPlaysPassAfterPassUntilEnded) {
    system_.SetKey(kVkControl, 0x80);
    const OlvanePlaybackPace pace{1.0, 1, 0};
    // repeatCount 1 would end after two passes; endless does not consult it.
    ASSERT_EQ(Start(KeysAt({10, 20, 30}), Options(true, false, 0, 1), &pace), 0);
    EXPECT_EQ(system_.PlayAll(30), 30u);
    ASSERT_NE(Library().activePlayback, nullptr);
    EXPECT_EQ(Callbacks().finished, 0);
    ASSERT_EQ(Callbacks().progress.size(), 30u);
    EXPECT_EQ(Callbacks().progress[29], (ProgressReport{9, 1, 3, 3, 0, 0}));
    EXPECT_EQ(Callbacks().progress[27], (ProgressReport{9, 1, 1, 3, 0, 0}));

    EndSessions();
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_ENDED);
}

TEST_F(PacedPlaybackTest, EndlessStopsAtACancelOfJournaling) {
    const OlvanePlaybackPace pace{2.0, 1, 0};
    ASSERT_EQ(Start(KeysAt({10, 20}), Options(true, false, 0, 0), &pace), 0);
    EXPECT_EQ(system_.PlayAll(7), 7u);
    system_.CancelJournal(fake::Retrieval::Remove);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_CANCELLED);
}

}  // namespace
}  // namespace olvane::test
