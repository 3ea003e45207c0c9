// Playback on the fake system: when each event falls due, what the system is
// handed, what is reported, and how a playback ends.

#include <array>
#include <cstddef>
#include <cstring>

#include "CPlaybackSession.h"
#include "EngineFixture.h"

namespace olvane::test {
namespace {

class PlaybackTest : public EngineTest {
protected:
    std::int32_t Start(const std::vector<EVENTMSG>& events, OlvanePlaybackOptions options) {
        return PlaybackFrom(WriteMacro(events).c_str(), options, OnFinished, OnProgress);
    }

    // When each played event was played, counted from `start`.
    std::vector<std::uint32_t> PlayedAfter(std::uint32_t start) const {
        std::vector<std::uint32_t> ticks;
        for (const PlayedEvent& played : system_.Played()) {
            ticks.push_back(played.tick - start);
        }
        return ticks;
    }
};

struct TimingCase {
    const char* name;
    OlvanePlaybackOptions options;
    std::vector<std::uint32_t> recorded;
    std::uint32_t startTick;
    std::vector<std::uint32_t> playedAt;            // after the start, one per event and pass
    std::vector<std::vector<std::int32_t>> delays;  // asked of each of the first events
};

class PlaybackTimingTest : public PlaybackTest, public ::testing::WithParamInterface<TimingCase> {};

INSTANTIATE_TEST_SUITE_P(
    Modes, PlaybackTimingTest,
    ::testing::Values(
        // The recorded gaps; the first event's gap is its own time.
        TimingCase{"RecordedSpeed",
                   Options(true, false, 0, 0),
                   {100, 250, 250},
                   1000,
                   {100, 250, 250},
                   {{100, 0}, {150, 0}, {0}}},
        // A non-zero interval and the add flag change nothing at recorded speed.
        TimingCase{"RecordedSpeedIgnoresInterval",
                   Options(true, true, 700, 0),
                   {100, 250, 250},
                   1000,
                   {100, 250, 250},
                   {{100, 0}, {150, 0}, {0}}},
        TimingCase{"OwnSpeed",
                   Options(false, false, 500, 0),
                   {100, 250, 250},
                   1000,
                   {500, 1000, 1500},
                   {{500, 0}, {500, 0}, {500, 0}}},
        TimingCase{"OwnSpeedAddedToRecorded",
                   Options(false, true, 500, 0),
                   {100, 250},
                   1000,
                   {600, 1250},
                   {{600, 0}, {650, 0}}},
        // The first event of a later pass is due its own time after the last was taken.
        TimingCase{"RecordedSpeedRepeated",
                   Options(true, false, 0, 1),
                   {100, 250},
                   1000,
                   {100, 250, 350, 500},
                   {{100, 0}, {150, 0}, {100, 0}, {150, 0}}},
        TimingCase{"OwnSpeedRepeated",
                   Options(false, false, 500, 1),
                   {100, 250},
                   1000,
                   {500, 1000, 1500, 2000},
                   {{500, 0}, {500, 0}, {500, 0}, {500, 0}}},
        // An event stamped before the start (-10) is due at once; the gap across
        // the wrap to the next is 30 ms. The clock wraps during the playback too.
        TimingCase{"RecordedGapAcrossTheWrap",
                   Options(true, false, 0, 0),
                   {4294967286u, 20},
                   0xFFFFFFF0u,
                   {0, 30},
                   {{0}, {30, 0}}},
        TimingCase{"ClockWrapsBetweenEvents",
                   Options(false, true, 10, 0),
                   {0x20, 0x40},
                   0xFFFFFFF0u,
                   {0x2A, 0x54},
                   {{0x2A, 0}, {0x2A, 0}}},
        // A gap that wraps below zero is due at once, not in 49 days.
        TimingCase{"BackwardsGapIsDueAtOnce",
                   Options(true, false, 0, 0),
                   {300, 100},
                   1000,
                   {300, 300},
                   {{300, 0}, {0}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlaybackTimingTest, EachEventIsPlayedWhenDue) {
    const TimingCase& c = GetParam();
    system_.SetTick(c.startTick);
    ASSERT_EQ(Start(KeysAt(c.recorded), c.options), 0);
    system_.PlayAll();
    EXPECT_EQ(PlayedAfter(c.startTick), c.playedAt);
    ASSERT_GE(system_.Played().size(), c.delays.size());
    for (std::size_t i = 0; i < c.delays.size(); ++i) {
        EXPECT_EQ(system_.Played()[i].delays, c.delays[i]) << "event " << i;
    }
    EXPECT_EQ(Callbacks().finished, 1);
}

// The system's tick count moving in 16 ms steps while the fine tick count moves
// every millisecond: the playback keeps the recorded gaps by the fine one.
struct CoarseTickCase {
    const char* name;
    OlvanePlaybackOptions options;
    std::vector<std::uint32_t> recorded;
    std::uint32_t startTick;                        // the fine tick at the start
    std::vector<std::uint32_t> due;                 // after the start, one per event and pass
    std::vector<std::vector<std::int32_t>> delays;  // asked of each event
};

class PlaybackOnACoarseTickTest : public PlaybackTest,
                                  public ::testing::WithParamInterface<CoarseTickCase> {};

INSTANTIATE_TEST_SUITE_P(Steps, PlaybackOnACoarseTickTest,
                         ::testing::Values(
                             // The tick reads 992 at the start and 1008 from 1008 on: by it, the
                             // first event would wait 5 ms twice and come 10 ms after the start.
                             CoarseTickCase{"GapsShorterThanAStep",
                                            Options(true, false, 0, 0),
                                            {5, 12, 30, 47},
                                            1000,
                                            {5, 12, 30, 47},
                                            {{5, 0}, {7, 0}, {18, 0}, {17, 0}}},
                             CoarseTickCase{"OwnSpeedBetweenSteps",
                                            Options(false, false, 10, 0),
                                            {1, 2, 3},
                                            1003,
                                            {10, 20, 30},
                                            {{10, 0}, {10, 0}, {10, 0}}},
                             // A new pass starts from the fine reading at the end of the last.
                             CoarseTickCase{"RepeatedPass",
                                            Options(true, false, 0, 1),
                                            {3, 10},
                                            1000,
                                            {3, 10, 13, 20},
                                            {{3, 0}, {7, 0}, {3, 0}, {7, 0}}},
                             // Both readings wrap 8 ms after the start; the tick then reads 0.
                             CoarseTickCase{"AcrossTheWrap",
                                            Options(true, false, 0, 0),
                                            {5, 20, 37},
                                            0xFFFFFFF8u,
                                            {5, 20, 37},
                                            {{5, 0}, {15, 0}, {17, 0}}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlaybackOnACoarseTickTest, SchedulesByTheFineTick) {
    const CoarseTickCase& c = GetParam();
    system_.SetTickStep(16);
    system_.SetTick(c.startTick);
    ASSERT_EQ(Start(KeysAt(c.recorded), c.options), 0);
    system_.PlayAll();
    std::vector<std::uint32_t> due;
    std::vector<std::vector<std::int32_t>> delays;
    for (const PlayedEvent& played : system_.Played()) {
        due.push_back(played.event.time - c.startTick);
        delays.push_back(played.delays);
    }
    EXPECT_EQ(due, c.due);
    EXPECT_EQ(PlayedAfter(c.startTick), c.due);
    EXPECT_EQ(delays, c.delays);
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(PlaybackTest, HandsTheRecordedFieldsWithTheDueTick) {
    const std::vector<EVENTMSG> events = {Event(0x0201, 640, 480, 40, 0xABCD),
                                          Event(kWmKeyUp, 0x1D, 0xC01D0001, 90, 0x1234)};
    system_.SetTick(7000);
    ASSERT_EQ(Start(events, Options(true, false, 0, 0)), 0);
    system_.PlayAll();
    ASSERT_EQ(system_.Played().size(), 2u);
    EXPECT_EQ(system_.Played()[0].event, Event(0x0201, 640, 480, 7040, 0xABCD));
    EXPECT_EQ(system_.Played()[1].event, Event(kWmKeyUp, 0x1D, 0xC01D0001, 7090, 0x1234));
}

TEST_F(PlaybackTest, AskingAgainBeforeTheEventIsDueChangesNothing) {
    system_.SetTick(1000);
    ASSERT_EQ(Start(KeysAt({100, 250}), Options(true, false, 0, 0)), 0);
    EVENTMSG first{};
    EVENTMSG second{};
    const HookResult delay1 = system_.Dispatch(HookType::JournalPlayback, kHcGetNext, 0,
                                               reinterpret_cast<std::intptr_t>(&first));
    system_.Advance(40);
    const HookResult delay2 = system_.Dispatch(HookType::JournalPlayback, kHcGetNext, 0,
                                               reinterpret_cast<std::intptr_t>(&second));
    EXPECT_EQ(delay1, 100);
    EXPECT_EQ(delay2, 60);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.time, 1100u);
    EXPECT_TRUE(Callbacks().progress.empty());
}

TEST_F(PlaybackTest, RepeatTwiceReportsNineEventsThenClearsKeysThenFinishesOnce) {
    system_.SetKey(kVkControl, 0x80);
    ASSERT_EQ(Start(KeysAt({10, 20, 30}), Options(true, false, 0, 2)), 0);
    EXPECT_EQ(system_.PlayAll(), 9u);

    const std::vector<ProgressReport> expected = {
        {0, 2, 1, 3, 0, 0}, {0, 2, 2, 3, 0, 0}, {0, 2, 3, 3, 0, 0},
        {1, 2, 1, 3, 0, 0}, {1, 2, 2, 3, 0, 0}, {1, 2, 3, 3, 0, 0},
        {2, 2, 1, 3, 0, 0}, {2, 2, 2, 3, 0, 0}, {2, 2, 3, 3, 0, 0}};
    EXPECT_EQ(Callbacks().progress, expected);
    for (const ProgressReport& report : Callbacks().progress) {
        EXPECT_EQ(report.keyboardStateWrites, 0u);  // the clean-up comes after all of them
    }
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Callbacks().keyboardStateWritesAtFinish, 1u);
    EXPECT_TRUE(Callbacks().playbackInSlotAtFinish);
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(system_.Key(kVkControl), 0);
}

TEST_F(PlaybackTest, NoRepeatPlaysOncePassZeroThroughout) {
    ASSERT_EQ(Start(KeysAt({5, 6, 7, 8}), Options(false, false, 1, 0)), 0);
    EXPECT_EQ(system_.PlayAll(), 4u);
    const std::vector<ProgressReport> expected = {
        {0, 0, 1, 4, 0, 0}, {0, 0, 2, 4, 0, 0}, {0, 0, 3, 4, 0, 0}, {0, 0, 4, 4, 0, 0}};
    EXPECT_EQ(Callbacks().progress, expected);
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(PlaybackTest, TimeSpentReportingProgressPostponesTheNextEvent) {
    // The program refreshes its overlay inside the report; 30 ms pass there.
    Callbacks().whenProgress = [this](const ProgressReport&) { system_.Advance(30); };
    system_.SetTick(1000);
    ASSERT_EQ(Start(KeysAt({100, 250, 250}), Options(true, false, 0, 0)), 0);
    system_.PlayAll();
    EXPECT_EQ(PlayedAfter(1000), (std::vector<std::uint32_t>{100, 280, 310}));
}

// Playing and reporting an event take a little time each time. By the rule
// every due time counts from when the event before was taken, after its
// report, so that time postpones every later event. A paced playback may ask
// to catch up instead: a lateness of up to kLatenessMadeUpMs is made up in the
// next gap, and only beyond it does the rest of the macro move on.
struct ReportCostCase {
    const char* name;
    std::uint32_t reportMs;  // time spent in each progress report
    std::uint32_t startTick;
    std::vector<std::uint32_t> byTheRule;   // played, after the start
    std::vector<std::uint32_t> catchingUp;  // the same, with the catch-up asked for
};

void PrintTo(const ReportCostCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaybackReportCostTest : public PlaybackTest,
                               public ::testing::WithParamInterface<ReportCostCase> {
protected:
    // When each event was played, after the start, by PlaybackFromPaced.
    std::vector<std::uint32_t> Play(const OlvanePlaybackPace* pace) {
        const ReportCostCase& c = GetParam();
        Callbacks().whenProgress = [this, &c](const ProgressReport&) {
            system_.Advance(c.reportMs);
        };
        system_.SetTick(c.startTick);
        const std::string path = WriteMacro(KeysAt({100, 250, 250, 300}));
        const std::size_t before = system_.Played().size();
        EXPECT_EQ(PlaybackFromPaced(path.c_str(), Options(true, false, 0, 0), pace, OnFinished,
                                    OnProgress),
                  0);
        system_.PlayAll();
        std::vector<std::uint32_t> played = PlayedAfter(c.startTick);
        played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(before));
        return played;
    }
};

static_assert(CPlaybackSession::kLatenessMadeUpMs == 10, "the table is for a 10 ms allowance");

INSTANTIATE_TEST_SUITE_P(
    Costs, PlaybackReportCostTest,
    ::testing::Values(
        ReportCostCase{"None", 0, 1000, {100, 250, 250, 300}, {100, 250, 250, 300}},
        // The event with no gap is played as soon as the one before is done.
        ReportCostCase{"OneMs", 1, 1000, {100, 251, 252, 303}, {100, 250, 251, 300}},
        // Caught up: 20 ms late after the event with no gap, the rest moves on.
        ReportCostCase{"TheAllowance", 10, 1000, {100, 260, 270, 330}, {100, 250, 260, 320}},
        ReportCostCase{"BeyondTheAllowance", 11, 1000, {100, 261, 272, 333}, {100, 261, 272, 333}},
        ReportCostCase{
            "AcrossTheWrap", 3, 0xFFFFFF80u, {100, 253, 256, 309}, {100, 250, 253, 300}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlaybackReportCostTest, PlaybackFromCountsEachGapFromWhenTheLastWasTaken) {
    const ReportCostCase& c = GetParam();
    Callbacks().whenProgress = [this, &c](const ProgressReport&) { system_.Advance(c.reportMs); };
    system_.SetTick(c.startTick);
    ASSERT_EQ(Start(KeysAt({100, 250, 250, 300}), Options(true, false, 0, 0)), 0);
    system_.PlayAll();
    EXPECT_EQ(PlayedAfter(c.startTick), c.byTheRule);
}

TEST_P(PlaybackReportCostTest, APaceThatDoesNotAskToCatchUpKeepsTheRule) {
    for (const std::int32_t notAsked : {0, 1, -1, OLVANE_PACE_CATCH_UP + 1}) {
        SCOPED_TRACE(notAsked);
        const OlvanePlaybackPace pace{1.0, 0, notAsked};
        EXPECT_EQ(Play(&pace), GetParam().byTheRule);
    }
}

TEST_P(PlaybackReportCostTest, APaceThatAsksToCatchUpMakesUpSmallLateness) {
    const OlvanePlaybackPace pace{1.0, 0, OLVANE_PACE_CATCH_UP};
    EXPECT_EQ(Play(&pace), GetParam().catchingUp);
}

// The platform asks for an event some time after its due tick (a busy
// system). By the rule the next gap is whole, counted from when the late event
// was taken; catching up, it is shortened within the allowance, and beyond it
// kept whole.
struct LateAskCase {
    std::uint32_t lateMs;
    std::int32_t catchingUpDelay;  // the next delay with the catch-up asked for
};

void PrintTo(const LateAskCase& c, std::ostream* out) {
    *out << c.lateMs << " ms late";
}

class PlaybackLateAskTest : public PlaybackTest, public ::testing::WithParamInterface<LateAskCase> {
protected:
    // The delay asked of the second event once the first, due at 1100, was
    // taken lateMs late; `event` is the record handed with it.
    std::int32_t NextDelay(const OlvanePlaybackPace* pace, EVENTMSG& event) {
        system_.SetTick(1000);
        const std::string path = WriteMacro(KeysAt({100, 250}));
        EXPECT_EQ(PlaybackFromPaced(path.c_str(), Options(true, false, 0, 0), pace, OnFinished,
                                    OnProgress),
                  0);
        const auto ask = [&] {
            return system_.Dispatch(HookType::JournalPlayback, kHcGetNext, 0,
                                    reinterpret_cast<std::intptr_t>(&event));
        };
        EXPECT_EQ(ask(), 100);
        system_.Advance(100 + GetParam().lateMs);
        EXPECT_EQ(ask(), 0);
        system_.SendCode(HookType::JournalPlayback, kHcSkip);
        return static_cast<std::int32_t>(ask());
    }
};

INSTANTIATE_TEST_SUITE_P(Late, PlaybackLateAskTest,
                         ::testing::Values(LateAskCase{0, 150}, LateAskCase{5, 145},
                                           LateAskCase{10, 140}, LateAskCase{11, 150},
                                           LateAskCase{400, 150}),
                         [](const auto& testInfo) {
                             return "By" + std::to_string(testInfo.param.lateMs) + "Ms";
                         });

TEST_P(PlaybackLateAskTest, ByTheRuleTheNextGapIsWhole) {
    EVENTMSG event{};
    EXPECT_EQ(NextDelay(nullptr, event), 150);
    EXPECT_EQ(event.time, 1100u + GetParam().lateMs + 150u);
}

TEST_P(PlaybackLateAskTest, CatchingUpTheNextGapIsShortenedWithinTheAllowance) {
    const OlvanePlaybackPace pace{1.0, 0, OLVANE_PACE_CATCH_UP};
    EVENTMSG event{};
    const std::int32_t delay = NextDelay(&pace, event);
    EXPECT_EQ(delay, GetParam().catchingUpDelay);
    EXPECT_EQ(event.time, 1100u + GetParam().lateMs + static_cast<std::uint32_t>(delay));
}

TEST_F(PlaybackTest, FlagsAreReadAsBytesAnyNonZeroValueSets) {
    // A caller in another language may pass 2 or 0xFF for true.
    OlvanePlaybackOptions options = Options(false, false, 500, 0);
    unsigned char raw[sizeof(OlvanePlaybackOptions)];
    std::memcpy(raw, &options, sizeof(raw));
    raw[offsetof(OlvanePlaybackOptions, atRecordedSpeed)] = 0x02;
    raw[offsetof(OlvanePlaybackOptions, addToRecordedTime)] = 0xFF;
    std::memcpy(&options, raw, sizeof(raw));
    system_.SetTick(1000);
    ASSERT_EQ(Start(KeysAt({100, 250}), options), 0);
    system_.PlayAll();
    EXPECT_EQ(PlayedAfter(1000), (std::vector<std::uint32_t>{100, 250}));
}

TEST_F(PlaybackTest, NormalEndClearsControlAndAltOnly) {
    std::array<std::uint8_t, 256> before{};
    for (std::size_t vk = 0; vk < before.size(); ++vk) {
        before[vk] = static_cast<std::uint8_t>((vk * 37) & 0x81);
        system_.SetKey(static_cast<int>(vk), before[vk]);
    }
    system_.SetKey(kVkControl, 0x81);
    system_.SetKey(kVkMenu, 0x80);
    system_.SetKey(0x10, 0x80);  // Shift stays down
    before[0x10] = 0x80;
    ASSERT_EQ(Start(KeysAt({1, 2}), Options(true, false, 0, 0)), 0);
    system_.PlayAll();

    std::array<std::uint8_t, 256> expected = before;
    expected[kVkControl] = 0;
    expected[kVkMenu] = 0;
    EXPECT_EQ(system_.Keys(), expected);
    EXPECT_EQ(system_.KeyboardStateWrites(), 1u);
}

TEST_F(PlaybackTest, KeyStateThatCannotBeReadIsNotWrittenAndThePlaybackStillEnds) {
    system_.SetKey(kVkControl, 0x80);
    system_.FailKeyboardState(true);
    ASSERT_EQ(Start(KeysAt({1}), Options(true, false, 0, 0)), 0);
    system_.PlayAll();
    EXPECT_EQ(system_.KeyboardStateWrites(), 0u);
    EXPECT_EQ(system_.Key(kVkControl), 0x80);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(system_.InstalledCount(), 0u);
}

TEST_F(PlaybackTest, OtherCodesAreHandedOnWithoutMovingOn) {
    ASSERT_EQ(Start(KeysAt({100, 200}), Options(true, false, 0, 0)), 0);
    const HookHandle journal = system_.Installs()[0].result;
    system_.SetNextHookResult(-3);
    for (int code : {kHcSysModalOn, kHcSysModalOff, kHcNoRemove, -1}) {
        EXPECT_EQ(system_.SendCode(HookType::JournalPlayback, code), -3);
        EXPECT_EQ(system_.NextHookCalls().back().code, code);
        EXPECT_EQ(system_.NextHookCalls().back().handle, journal);
    }
    EXPECT_TRUE(Callbacks().progress.empty());
    system_.PlayAll();
    ASSERT_EQ(system_.Played().size(), 2u);
    EXPECT_EQ(system_.Played()[0].event.paramL, 0x41u);
}

TEST_F(PlaybackTest, MacroWithoutEventsFinishesAtOnceWithoutHooks) {
    const std::string path = WriteMacro({});
    ASSERT_EQ(PlaybackFrom(path.c_str(), Options(true, false, 0, 3), OnFinished, OnProgress), 0);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_TRUE(system_.Installs().empty());
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_TRUE(Callbacks().progress.empty());
    EXPECT_EQ(system_.KeyboardStateWrites(), 0u);
}

struct UnreadableCase {
    const char* name;
    std::vector<unsigned char> bytes;  // empty name below: no file at all
    bool exists;
};

class PlaybackUnreadableTest : public PlaybackTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

INSTANTIATE_TEST_SUITE_P(
    Files, PlaybackUnreadableTest,
    ::testing::Values(UnreadableCase{"Missing", {}, false}, UnreadableCase{"Empty", {}, true},
                      UnreadableCase{"FiveBytes", {'S', 'A', 'D', 'H', 'U'}, true},
                      UnreadableCase{"LowerCase", {'s', 'a', 'd', 'h', 'u', 0}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PlaybackUnreadableTest, GivesMinusOneWithNothingInstalledAndNoCallback) {
    const std::string path = MacroPath("bad.mac");
    if (GetParam().exists) {
        WriteBytes(path, GetParam().bytes);
    }
    EXPECT_EQ(PlaybackFrom(path.c_str(), Options(true, false, 0, 0), OnFinished, OnProgress), -1);
    EXPECT_TRUE(system_.Installs().empty());
    EXPECT_EQ(Callbacks().finished, 0);
    EXPECT_EQ(Library().activePlayback, nullptr);
}

TEST_F(PlaybackTest, NullFileNameIsNoMacro) {
    EXPECT_EQ(PlaybackFrom(nullptr, Options(true, false, 0, 0), OnFinished, OnProgress), -1);
    EXPECT_TRUE(system_.Installs().empty());
    EXPECT_EQ(Callbacks().finished, 0);
}

TEST_F(PlaybackTest, RunsWithoutCallbacks) {
    const std::string path = WriteMacro(KeysAt({1, 2, 3}));
    ASSERT_EQ(PlaybackFrom(path.c_str(), Options(true, false, 0, 1), nullptr, nullptr), 0);
    EXPECT_EQ(system_.PlayAll(), 6u);
    EXPECT_EQ(Library().activePlayback, nullptr);
}

TEST_F(PlaybackTest, CancelLeavesTheKeyStateAlone) {
    system_.SetKey(kVkControl, 0x80);
    system_.SetKey(kVkMenu, 0x81);
    ASSERT_EQ(Start(KeysAt({10, 20, 30}), Options(true, false, 0, 0)), 0);
    system_.PlayOne();
    system_.CancelJournal(fake::Retrieval::Remove);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Callbacks().progress.size(), 1u);
    EXPECT_EQ(system_.KeyboardStateWrites(), 0u);
    EXPECT_EQ(system_.Key(kVkControl), 0x80);
    EXPECT_EQ(system_.Key(kVkMenu), 0x81);
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_FALSE(system_.PlayOne());
}

}  // namespace
}  // namespace olvane::test
