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
