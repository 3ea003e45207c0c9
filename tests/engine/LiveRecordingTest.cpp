// Recordings for callers that choose the stop key and watch the count grow,
// and how each kind of session reports the way it ended.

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
