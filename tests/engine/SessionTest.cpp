// What recordings and playbacks share: starting with two hooks, failing to,
// and ending through the cancel watch or EndSessions.

#include <filesystem>

#include "EngineFixture.h"
#include "Session.h"

namespace olvane::test {
namespace {

namespace fs = std::filesystem;

enum class Kind { Recording, Playback };

std::string KindName(Kind kind) {
    return kind == Kind::Recording ? "Recording" : "Playback";
}

class SessionTest : public EngineTest {
protected:
    // Starts a session of the kind; a playback gets a macro of three events.
    std::int32_t Start(Kind kind) {
        if (kind == Kind::Recording) {
            return RecordTo(recordPath_.c_str(), 0, OnFinished);
        }
        const std::string macro =
            WriteMacro({Event(kWmKeyDown, 'A', 0, 100), Event(kWmKeyUp, 'A', 0, 200),
                        Event(kWmKeyDown, 'B', 0, 300)},
                       "play.mac");
        OlvanePlaybackOptions options{};
        options.atRecordedSpeed = true;
        return PlaybackFrom(macro.c_str(), options, OnFinished, OnProgress);
    }

    // One step of the session's work: an event recorded, or one played.
    void Step(Kind kind) {
        if (kind == Kind::Recording) {
            system_.Advance(10);
            system_.Record(Event(kWmKeyUp, 'Z'));
        } else {
            system_.PlayOne();
        }
    }

    static bool Active(Kind kind) {
        return kind == Kind::Recording ? Library().activeRecording != nullptr
                                       : Library().activePlayback != nullptr;
    }

    HookType JournalType(Kind kind) const {
        return kind == Kind::Recording ? HookType::JournalRecord : HookType::JournalPlayback;
    }

    std::string recordPath_ = MacroPath("record.mac");
};

class SessionKindTest : public SessionTest, public ::testing::WithParamInterface<Kind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, SessionKindTest, ::testing::Values(Kind::Recording, Kind::Playback),
                         [](const auto& testInfo) { return KindName(testInfo.param); });

TEST_P(SessionKindTest, CancelEndsTheSessionWhetherPeekedOrRemoved) {
    for (fake::Retrieval retrieval : {fake::Retrieval::Peek, fake::Retrieval::Remove}) {
        SCOPED_TRACE(retrieval == fake::Retrieval::Peek ? "peeked" : "removed");
        ResetCallbacks();
        system_.Reset();
        ASSERT_EQ(Start(GetParam()), 0);
        Step(GetParam());
        system_.SetNextHookResult(21);
        EXPECT_EQ(system_.CancelJournal(retrieval), 21);

        EXPECT_EQ(Callbacks().finished, 1);
        EXPECT_FALSE(Active(GetParam()));
        EXPECT_EQ(system_.InstalledCount(), 0u);
        // The message itself is handed on, unchanged.
        const NextHookCall& last = system_.NextHookCalls().back();
        EXPECT_EQ(last.chain, HookType::GetMsg);
        EXPECT_EQ(last.message, kWmCancelJournal);
        EXPECT_EQ(last.wParam, retrieval == fake::Retrieval::Peek ? kPmNoRemove : kPmRemove);
        if (GetParam() == Kind::Recording) {
            EXPECT_EQ(ReadMacro(recordPath_), (std::vector<EVENTMSG>{Event(kWmKeyUp, 'Z', 0, 10)}));
        } else {
            EXPECT_EQ(Callbacks().progress.size(), 1u);
        }
    }
}

TEST_P(SessionKindTest, CancelSeenWhileTheSystemStillHoldsTheHooksRemovesBoth) {
    ASSERT_EQ(Start(GetParam()), 0);
    const HookHandle journal = system_.Installs()[0].result;
    const HookHandle watch = system_.Installs()[1].result;
    system_.RetrieveMessage(kWmCancelJournal, fake::Retrieval::Remove);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(system_.Removals(), (std::vector<HookHandle>{journal, watch}));
    EXPECT_EQ(system_.StaleRemovals(), 0u);
}

TEST_P(SessionKindTest, PeekedCancelStopsAtOnceAndTheRemovedOneFindsNoHook) {
    ASSERT_EQ(Start(GetParam()), 0);
    system_.CancelJournal(fake::Retrieval::Peek);
    ASSERT_EQ(Callbacks().finished, 1);
    const std::size_t watchCalls = system_.ProcCalls(HookType::GetMsg);
    system_.RetrieveMessage(kWmCancelJournal, fake::Retrieval::Remove);
    EXPECT_EQ(system_.ProcCalls(HookType::GetMsg), watchCalls);
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_P(SessionKindTest, OtherMessagesAndCodesPassTheWatchUntouched) {
    ASSERT_EQ(Start(GetParam()), 0);
    system_.SetNextHookResult(4);
    const std::uint32_t messages[] = {0x0000, 0x000F, 0x004A, 0x004C, 0x0100, 0x0113, 0x0464};
    for (std::uint32_t message : messages) {
        EXPECT_EQ(system_.RetrieveMessage(message, fake::Retrieval::Remove, 0x11, 0x22), 4);
        EXPECT_EQ(system_.NextHookCalls().back().message, message);
    }
    // A cancel message under another code is not the system's retrieval of it.
    MessageRecord cancel{};
    cancel.message = kWmCancelJournal;
    for (int code : {1, 2, 3, -1}) {
        EXPECT_EQ(system_.Dispatch(HookType::GetMsg, code, kPmRemove,
                                   reinterpret_cast<std::intptr_t>(&cancel)),
                  4);
        const NextHookCall& last = system_.NextHookCalls().back();
        EXPECT_EQ(last.code, code);
        EXPECT_EQ(last.wParam, kPmRemove);
        EXPECT_EQ(last.lParam, reinterpret_cast<std::intptr_t>(&cancel));
    }
    EXPECT_EQ(system_.Dispatch(HookType::GetMsg, kHcAction, kPmRemove, 0), 4);
    EXPECT_TRUE(Active(GetParam()));
    EXPECT_EQ(Callbacks().finished, 0);
    EXPECT_EQ(system_.InstalledCount(), 2u);
}

TEST_P(SessionKindTest, SecondStartWhileOneRunsIsRefusedAndTouchesNothing) {
    ASSERT_EQ(Start(GetParam()), 0);
    const std::size_t installs = system_.Installs().size();
    EXPECT_EQ(Start(GetParam()), 170);
    EXPECT_EQ(system_.Installs().size(), installs);
    EXPECT_EQ(system_.InstalledCount(), 2u);
    EXPECT_EQ(Callbacks().finished, 0);
    // The running session goes on and ends as usual, leaving no hook behind.
    Step(GetParam());
    system_.CancelJournal(fake::Retrieval::Remove);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(system_.InstalledCount(), 0u);
}

TEST_P(SessionKindTest, FinishedCallbackCannotStartItsOwnKindAgain) {
    std::int32_t restarted = 0;
    Callbacks().whenFinished = [&] { restarted = Start(GetParam()); };
    ASSERT_EQ(Start(GetParam()), 0);
    system_.CancelJournal(fake::Retrieval::Peek);
    EXPECT_EQ(restarted, 170);
    EXPECT_FALSE(Active(GetParam()));
    EXPECT_EQ(system_.InstalledCount(), 0u);
}

TEST_P(SessionKindTest, EndSessionsFinishesTheSessionLikeACancel) {
    ASSERT_EQ(Start(GetParam()), 0);
    Step(GetParam());
    EndSessions();
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_FALSE(Active(GetParam()));
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(system_.KeyboardStateWrites(), 0u);
    if (GetParam() == Kind::Recording) {
        EXPECT_EQ(ReadMacro(recordPath_).size(), 1u);
    }
    EndSessions();  // nothing left to end
    EXPECT_EQ(Callbacks().finished, 1);
}

// A program that closes from inside one of the library's callbacks (its overlay
// refresh, say, runs the event loop) ends the very session that is calling it.
TEST_P(SessionKindTest, EndSessionsFromInsideTheFinishedCallbackFinishesOnce) {
    Callbacks().whenFinished = [] { EndSessions(); };
    ASSERT_EQ(Start(GetParam()), 0);
    Step(GetParam());
    system_.CancelJournal(fake::Retrieval::Remove);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_FALSE(Active(GetParam()));
    EXPECT_EQ(system_.InstalledCount(), 0u);
}

TEST_F(SessionTest, EndSessionsFromInsideAProgressReportEndsThePlaybackThere) {
    Callbacks().whenProgress = [](const ProgressReport&) { EndSessions(); };
    system_.SetKey(kVkControl, 0x80);
    ASSERT_EQ(Start(Kind::Playback), 0);
    system_.PlayAll();
    EXPECT_EQ(Callbacks().progress.size(), 1u);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(system_.Played().size(), 1u);
    EXPECT_EQ(system_.Key(kVkControl), 0x80);  // ended as a cancel: keys left alone
}

struct FailureCase {
    Kind kind;
    HookType failing;
    std::uint32_t lastError;
    std::int32_t result;
};

class SessionFailureTest : public SessionTest, public ::testing::WithParamInterface<FailureCase> {};

INSTANTIATE_TEST_SUITE_P(
    Installs, SessionFailureTest,
    ::testing::Values(FailureCase{Kind::Recording, HookType::JournalRecord, 5, 5},
                      FailureCase{Kind::Recording, HookType::GetMsg, 1400, 1400},
                      // A failure that does not say why is still a failure.
                      FailureCase{Kind::Recording, HookType::JournalRecord, 0, 1431},
                      FailureCase{Kind::Recording, HookType::GetMsg, 0, 1431},
                      FailureCase{Kind::Playback, HookType::JournalPlayback, 5, 5},
                      FailureCase{Kind::Playback, HookType::GetMsg, 1400, 1400},
                      FailureCase{Kind::Playback, HookType::JournalPlayback, 0, 1431}),
    [](const auto& testInfo) {
        const FailureCase& c = testInfo.param;
        return KindName(c.kind) + "Fails" + std::to_string(static_cast<int>(c.failing)) + "With" +
               std::to_string(c.lastError);
    });

TEST_P(SessionFailureTest, LeavesNoHookAndReportsTheInstallationsError) {
    const FailureCase& c = GetParam();
    const std::vector<unsigned char> existing = {'k', 'e', 'e', 'p'};
    WriteBytes(recordPath_, existing);
    system_.FailInstalls(c.failing, c.lastError);

    EXPECT_EQ(Start(c.kind), c.result);

    // Both installations were tried, and whichever succeeded was removed again.
    ASSERT_EQ(system_.Installs().size(), 2u);
    EXPECT_EQ(system_.Installs()[0].type, JournalType(c.kind));
    EXPECT_EQ(system_.Installs()[1].type, HookType::GetMsg);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(system_.Removals().size(), 1u);
    EXPECT_FALSE(Active(c.kind));
    // A playback reports its end even so; a recording that never ran does not,
    // and leaves the file it would have written alone.
    EXPECT_EQ(Callbacks().finished, c.kind == Kind::Playback ? 1 : 0);
    EXPECT_EQ(FileBytes(recordPath_), existing);
}

TEST_F(SessionTest, PlaybackFinishedCallbackRunsBeforeTheFailedStartReturns) {
    system_.FailInstalls(HookType::JournalPlayback, 5);
    Callbacks().whenFinished = [] { EXPECT_NE(Library().activePlayback, nullptr); };
    EXPECT_EQ(Start(Kind::Playback), 5);
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(SessionTest, ASessionCanStartAgainAfterAFailedStart) {
    system_.FailInstalls(HookType::JournalRecord, 5);
    ASSERT_EQ(Start(Kind::Recording), 5);
    system_.AllowInstalls(HookType::JournalRecord);
    ASSERT_EQ(Start(Kind::Recording), 0);
    EXPECT_EQ(system_.InstalledCount(), 2u);
}

TEST_F(SessionTest, WithBothKindsRunningTheCancelWatchStopsTheRecordingFirst) {
    ASSERT_EQ(Start(Kind::Playback), 0);
    ASSERT_EQ(Start(Kind::Recording), 0);
    system_.RetrieveMessage(kWmCancelJournal, fake::Retrieval::Peek);
    EXPECT_EQ(Library().activeRecording, nullptr);
    ASSERT_TRUE(fs::exists(recordPath_));
    // The next hook down the chain is the playback's watch, which stops it too.
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(Callbacks().finished, 2);
}

// Started the other way round, the playback's watch is called first and stops
// the recording, whose watch below it is gone then: the playback, whose journal
// hook the system has removed as well, must not be left behind in its slot.
TEST_F(SessionTest, WithTheRecordingStartedFirstTheCancelStillEndsBoth) {
    ASSERT_EQ(Start(Kind::Recording), 0);
    ASSERT_EQ(Start(Kind::Playback), 0);
    system_.CancelJournal(fake::Retrieval::Peek);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_TRUE(fs::exists(recordPath_));
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(Callbacks().finished, 2);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(system_.KeyboardStateWrites(), 0u);  // a cancel, not a normal end
}

// A watch called when no session is active any more stops nothing, but the
// hooks below it in the chain still see the message.
int belowWatchCalls = 0;

HookResult BelowWatch(int, std::uintptr_t, std::intptr_t) {
    ++belowWatchCalls;
    return 33;
}

TEST_F(SessionTest, WatchWithoutASessionHandsTheMessageOn) {
    belowWatchCalls = 0;
    system_.InstallHook(HookType::GetMsg, BelowWatch, nullptr, 1);
    system_.InstallHook(HookType::GetMsg, CancelWatchProc, nullptr, 1);
    EXPECT_EQ(system_.RetrieveMessage(kWmCancelJournal, fake::Retrieval::Remove), 33);
    EXPECT_EQ(belowWatchCalls, 1);
    EXPECT_EQ(Callbacks().finished, 0);
}

TEST_F(SessionTest, AFullHookChainFailsTheStart) {
    struct Other {
        static HookResult Proc(int, std::uintptr_t, std::intptr_t) { return 0; }
    };
    // Fill the chain so that the next installation of the cancel watch fails.
    for (std::size_t i = 0; i < fake::FakeSystem::kMaxChain; ++i) {
        system_.InstallHook(HookType::GetMsg, Other::Proc, nullptr, 1);
    }
    EXPECT_EQ(Start(Kind::Recording),
              static_cast<std::int32_t>(fake::FakeSystem::kErrorTooManyHooks));
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(system_.InstalledCount(HookType::JournalRecord), 0u);
}

}  // namespace
}  // namespace olvane::test
