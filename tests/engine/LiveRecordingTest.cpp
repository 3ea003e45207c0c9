// Recordings for callers that choose the stop key and the way of the mouse and
// watch the count grow, and how each kind of session reports the way it ended.

#include "EngineFixture.h"

namespace olvane::test {
namespace {

constexpr int kVkF12 = 0x7B;

class LiveRecordingTest : public EngineTest {
protected:
    // Holds the key down and lets its press through, then releases it. A stop
    // key's release comes after the end and is not recorded.
    void Hold(int virtualKey) {
        system_.SetKeyDown(virtualKey, true);
        system_.Record(Event(kWmKeyDown, static_cast<std::uint32_t>(virtualKey)));
        system_.SetKeyDown(virtualKey, false);
        system_.Record(Event(kWmKeyUp, static_cast<std::uint32_t>(virtualKey)));
    }

    std::string path_ = MacroPath();
};

TEST_F(LiveRecordingTest, EndsAtItsStopKeyAndNotAtPause) {
    ASSERT_EQ(RecordToUntilKey(path_.c_str(), 0, kVkF12, OnFinished), 0);
    system_.Record(Event(kWmKeyDown, 'A'));
    Hold(kVkPause);  // an ordinary key now, recorded like any other
    EXPECT_EQ(Callbacks().finished, 0);
    ASSERT_NE(Library().activeRecording, nullptr);
    Hold(kVkF12);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    const std::vector<EVENTMSG> events = ReadMacro(path_);
    ASSERT_EQ(events.size(), 3u);  // the event that showed F12 down is left out
    EXPECT_EQ(events[0].paramL, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(events[1], Event(kWmKeyDown, kVkPause));
    EXPECT_EQ(events[2], Event(kWmKeyUp, kVkPause));
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), OLVANE_END_COMPLETED);
}

TEST_F(LiveRecordingTest, StopKeyOutsideTheKeyTableStartsNothing) {
    for (std::int32_t key : {0, 255, -1, 256, 0x10013}) {
        EXPECT_EQ(RecordToUntilKey(path_.c_str(), 0, key, OnFinished), 87) << "key " << key;
        EXPECT_EQ(system_.InstalledCount(), 0u);
        EXPECT_EQ(Library().activeRecording, nullptr);
    }
    for (std::int32_t key : {1, 254}) {
        ASSERT_EQ(RecordToUntilKey(path_.c_str(), 0, key, OnFinished), 0) << "key " << key;
        Hold(key);
        EXPECT_EQ(Library().activeRecording, nullptr) << "key " << key;
    }
    EXPECT_EQ(Callbacks().finished, 2);
}

TEST_F(LiveRecordingTest, CountGrowsWithWhatIsKept) {
    EXPECT_EQ(GetRecordedEventCount(), -1);
    ASSERT_EQ(RecordToUntilKey(path_.c_str(), 1, kVkPause, OnFinished), 0);
    EXPECT_EQ(GetRecordedEventCount(), 0);
    system_.Record(Event(kWmKeyDown, 'A'));
    system_.Record(Event(kWmMouseMove, 10, 10));  // dropped: mouse ignored
    system_.Record(Event(kWmKeyUp, 'A'));
    EXPECT_EQ(GetRecordedEventCount(), 2);
    int countAtFinish = -2;
    Callbacks().whenFinished = [&] { countAtFinish = GetRecordedEventCount(); };
    Hold(kVkPause);
    EXPECT_EQ(countAtFinish, 2);  // the finished callback still sees the whole recording
    EXPECT_EQ(GetRecordedEventCount(), -1);
    EXPECT_EQ(ReadMacro(path_).size(), 2u);
}

OlvaneRecordOptions RecordOptions(std::int32_t mouse, std::int32_t stopKey = 0) {
    return OlvaneRecordOptions{sizeof(OlvaneRecordOptions), mouse, stopKey};
}

constexpr std::uint32_t kHere = kWherePointerIs;
constexpr auto kLeft = static_cast<std::uint32_t>(-4);

// What each way of the mouse keeps of what the platform reports, and as what.
struct MouseModeCase {
    const char* name;
    std::int32_t mouse;
    EVENTMSG reported;
    bool kept;
    EVENTMSG stored;  // its time aside
};

class RecordingMouseModeTest : public LiveRecordingTest,
                               public ::testing::WithParamInterface<MouseModeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Ways, RecordingMouseModeTest,
    ::testing::Values(
        MouseModeCase{"AbsoluteKeepsAMove", OLVANE_MOUSE_ABSOLUTE, Event(kWmMouseMove, 5, 6), true,
                      Event(kWmMouseMove, 5, 6)},
        MouseModeCase{"AbsoluteKeepsAClickWhereItWas", OLVANE_MOUSE_ABSOLUTE,
                      Event(kWmLButtonDown, 5, 6), true, Event(kWmLButtonDown, 5, 6)},
        MouseModeCase{"AbsoluteKeepsMotion", OLVANE_MOUSE_ABSOLUTE,
                      Event(kRelativeMotion, kLeft, 2), true, Event(kRelativeMotion, kLeft, 2)},
        MouseModeCase{"RelativeKeepsMotion", OLVANE_MOUSE_RELATIVE,
                      Event(kRelativeMotion, kLeft, 2), true, Event(kRelativeMotion, kLeft, 2)},
        MouseModeCase{
            "RelativeDropsAMove", OLVANE_MOUSE_RELATIVE, Event(kWmMouseMove, 5, 6), false, {}},
        MouseModeCase{"RelativeClicksWhereThePointerIs", OLVANE_MOUSE_RELATIVE,
                      Event(kWmRButtonUp, 5, 6), true, Event(kWmRButtonUp, kHere, kHere)},
        MouseModeCase{"RelativeXButtonKeepsWhichOne", OLVANE_MOUSE_RELATIVE,
                      Event(kWmXButtonDown, 5, 6, 0, kXButton2), true,
                      Event(kWmXButtonDown, kHere, kHere, 0, kXButton2)},
        MouseModeCase{"RelativeWheelKeepsItsNotches", OLVANE_MOUSE_RELATIVE,
                      Event(kWmMouseWheel, 5, 6, 0, static_cast<std::uint32_t>(-240)), true,
                      Event(kWmMouseWheel, kHere, kHere, 0, static_cast<std::uint32_t>(-240))},
        MouseModeCase{"RelativeLeavesAKeyAsItIs", OLVANE_MOUSE_RELATIVE,
                      Event(kWmKeyUp, 0x41, 0x1E), true, Event(kWmKeyUp, 0x41, 0x1E)},
        MouseModeCase{"RelativeLeavesAnUnknownNumberAsItIs", OLVANE_MOUSE_RELATIVE,
                      Event(0x020F, 5, 6), true, Event(0x020F, 5, 6)},
        MouseModeCase{
            "NoneDropsMotion", OLVANE_MOUSE_NONE, Event(kRelativeMotion, kLeft, 2), false, {}},
        MouseModeCase{"NoneDropsAClick", OLVANE_MOUSE_NONE, Event(kWmLButtonDown, 5, 6), false, {}},
        MouseModeCase{"NoneKeepsAKey", OLVANE_MOUSE_NONE, Event(kWmKeyUp, 0x41, 0x1E), true,
                      Event(kWmKeyUp, 0x41, 0x1E)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(RecordingMouseModeTest, KeepsWhatItsWayOfTheMouseSays) {
    const MouseModeCase& c = GetParam();
    system_.SetTick(100);
    const OlvaneRecordOptions options = RecordOptions(c.mouse);
    ASSERT_EQ(RecordToWithOptions(path_.c_str(), &options, OnFinished), 0);
    EXPECT_EQ(system_.Motion(), c.mouse == OLVANE_MOUSE_RELATIVE ? PointerMotion::Distances
                                                                 : PointerMotion::Positions);
    system_.Advance(20);
    const RecordCall call = system_.Record(c.reported);
    // Kept or not, the next hook gets the record as the platform made it.
    EXPECT_EQ(call.handedOn.paramL, c.reported.paramL);
    EXPECT_EQ(call.handedOn.paramH, c.reported.paramH);
    system_.Advance(10);
    system_.Record(Event(kWmKeyUp, 'Z'));
    Hold(kVkPause);
    std::vector<EVENTMSG> expected;
    if (c.kept) {
        EVENTMSG stored = c.stored;
        stored.time = 20;
        expected.push_back(stored);
    }
    expected.push_back(Event(kWmKeyUp, 'Z', 0, 30));
    EXPECT_EQ(ReadMacro(path_), expected);
}

TEST_F(LiveRecordingTest, RecordToAsksThePlatformForPositions) {
    system_.RecordMotionAs(PointerMotion::Distances);  // left so by an earlier recording
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    EXPECT_EQ(system_.Motion(), PointerMotion::Positions);
    system_.Record(Event(kWmMouseMove, 5, 6));
    EndSessions();
    EXPECT_EQ(ReadMacro(path_).size(), 1u);
}

TEST_F(LiveRecordingTest, APlatformThatCannotTakeRelativeMotionStartsNothing) {
    system_.RefuseRelativeMotion(static_cast<std::uint32_t>(kRelativeMotionUnavailable));
    const OlvaneRecordOptions relative = RecordOptions(OLVANE_MOUSE_RELATIVE);
    EXPECT_EQ(RecordToWithOptions(path_.c_str(), &relative, OnFinished),
              OLVANE_RELATIVE_MOTION_UNAVAILABLE);
    EXPECT_EQ(system_.Installs().size(), 0u);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(Callbacks().finished, 0);
    EXPECT_FALSE(std::filesystem::exists(path_));
    // The other ways still record.
    const OlvaneRecordOptions absolute = RecordOptions(OLVANE_MOUSE_ABSOLUTE);
    ASSERT_EQ(RecordToWithOptions(path_.c_str(), &absolute, OnFinished), 0);
    EndSessions();
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(LiveRecordingTest, OptionsOutsideTheirRangesStartNothing) {
    const struct {
        const char* what;
        OlvaneRecordOptions options;
    } cases[] = {
        {"no size", {0, OLVANE_MOUSE_ABSOLUTE, 0}},
        {"a size short of the stop key", {8, OLVANE_MOUSE_ABSOLUTE, 0}},
        {"a mouse of no way", {12, 3, 0}},
        {"a negative mouse", {12, -1, 0}},
        {"a stop key past the table", {12, OLVANE_MOUSE_ABSOLUTE, 255}},
        {"a negative stop key", {12, OLVANE_MOUSE_ABSOLUTE, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordToWithOptions(path_.c_str(), &c.options, OnFinished), 87) << c.what;
        EXPECT_EQ(system_.Installs().size(), 0u) << c.what;
        EXPECT_EQ(Library().activeRecording, nullptr) << c.what;
    }
}

TEST_F(LiveRecordingTest, OptionsChooseTheStopKeyOrPause) {
    // A caller built with a later, larger struct passes it whole.
    struct {
        OlvaneRecordOptions options;
        std::int32_t later;
    } larger{{sizeof larger, OLVANE_MOUSE_ABSOLUTE, kVkF12}, 1};
    ASSERT_EQ(RecordToWithOptions(path_.c_str(), &larger.options, OnFinished), 0);
    Hold(kVkPause);
    EXPECT_EQ(Callbacks().finished, 0);
    Hold(kVkF12);
    EXPECT_EQ(Callbacks().finished, 1);

    const OlvaneRecordOptions pause = RecordOptions(OLVANE_MOUSE_ABSOLUTE, 0);
    ASSERT_EQ(RecordToWithOptions(path_.c_str(), &pause, OnFinished), 0);
    Hold(kVkPause);
    EXPECT_EQ(Callbacks().finished, 2);

    // No options at all: RecordTo's way, which keeps the mouse and ends at Pause.
    ASSERT_EQ(RecordToWithOptions(path_.c_str(), nullptr, OnFinished), 0);
    system_.Record(Event(kWmMouseMove, 5, 6));
    Hold(kVkPause);
    EXPECT_EQ(Callbacks().finished, 3);
    EXPECT_EQ(ReadMacro(path_), (std::vector<EVENTMSG>{Event(kWmMouseMove, 5, 6)}));
}

enum class Ending { Natural, CancelJournal, EndSessions };

struct EndCase {
    const char* name;
    bool recording;
    Ending ending;
    std::int32_t reported;
};

class SessionEndTest : public LiveRecordingTest, public ::testing::WithParamInterface<EndCase> {};

INSTANTIATE_TEST_SUITE_P(
    Endings, SessionEndTest,
    ::testing::Values(
        EndCase{"RecordingStopKey", true, Ending::Natural, OLVANE_END_COMPLETED},
        EndCase{"RecordingCancelled", true, Ending::CancelJournal, OLVANE_END_CANCELLED},
        EndCase{"RecordingEnded", true, Ending::EndSessions, OLVANE_END_ENDED},
        EndCase{"PlaybackLastPass", false, Ending::Natural, OLVANE_END_COMPLETED},
        EndCase{"PlaybackCancelled", false, Ending::CancelJournal, OLVANE_END_CANCELLED},
        EndCase{"PlaybackEnded", false, Ending::EndSessions, OLVANE_END_ENDED}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(SessionEndTest, ReportsHowTheLastSessionOfTheKindEnded) {
    const EndCase& c = GetParam();
    const std::int32_t kind = c.recording ? OLVANE_SESSION_RECORDING : OLVANE_SESSION_PLAYBACK;
    const std::int32_t other = c.recording ? OLVANE_SESSION_PLAYBACK : OLVANE_SESSION_RECORDING;
    std::int32_t seenInCallback = -2;
    Callbacks().whenFinished = [&] { seenInCallback = GetLastSessionEnd(kind); };
    // Twice in a row: the first session's ending must not stick to the second.
    for (int round = 0; round < 2; ++round) {
        if (c.recording) {
            ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
            system_.Record(Event(kWmKeyDown, 'A'));
        } else {
            const std::vector<EVENTMSG> macro = {Event(kWmKeyDown, 'A', 0, 10),
                                                 Event(kWmKeyUp, 'A', 0, 20)};
            const OlvanePlaybackOptions options{true, false, 0, 0};
            ASSERT_EQ(PlaybackFrom(WriteMacro(macro).c_str(), options, OnFinished, OnProgress), 0);
        }
        const Ending ending = round == 0 && c.ending == Ending::Natural ? Ending::EndSessions
                              : round == 0                              ? Ending::Natural
                                                                        : c.ending;
        switch (ending) {
            case Ending::Natural:
                if (c.recording) {
                    Hold(kVkPause);
                } else {
                    system_.PlayAll();
                }
                break;
            case Ending::CancelJournal:
                system_.CancelJournal(fake::Retrieval::Remove);
                break;
            case Ending::EndSessions:
                EndSessions();
                break;
        }
        ASSERT_EQ(Callbacks().finished, round + 1);
    }
    EXPECT_EQ(GetLastSessionEnd(kind), c.reported);
    EXPECT_EQ(seenInCallback, c.reported);
    EXPECT_EQ(GetLastSessionEnd(other), OLVANE_END_COMPLETED);
    EXPECT_EQ(GetLastSessionEnd(7), -1);
}

}  // namespace
}  // namespace olvane::test
