// Recording on the fake system: what reaches the macro file, what is handed on
// to the next hook, and how a recording ends.

#include <filesystem>

#include "CRecordingSession.h"
#include "EngineFixture.h"

namespace olvane::test {
namespace {

namespace fs = std::filesystem;

class RecordingTest : public EngineTest {
protected:
    std::int32_t Start(std::int32_t ignoreMouse = 0) {
        return RecordTo(path.c_str(), ignoreMouse, OnFinished);
    }

    // Holds Pause down and lets one more event through, which ends the recording.
    void PressPause() {
        system.SetKeyDown(kVkPause, true);
        system.Record(Event(kWmKeyDown, kVkPause));
        system.SetKeyDown(kVkPause, false);
    }

    std::string path = MacroPath();
};

TEST_F(RecordingTest, RebasesEventsOnTheStartAndWritesThemWhenPauseIsHeld) {
    system.SetTick(1000);
    ASSERT_EQ(Start(), 0);
    ASSERT_NE(Library().activeRecording, nullptr);
    EXPECT_FALSE(fs::exists(path));  // nothing is written while the recording runs

    system.Advance(2500);
    const RecordCall down = system.Record(Event(kWmKeyDown, 0x4141, 0x1E, 0, 0xBEEF));
    system.Advance(120);
    const RecordCall up = system.Record(Event(kWmKeyUp, 0x4141, 0x1E, 0, 0xBEEF));

    // The record handed on already carries the rebased time.
    EXPECT_EQ(down.handedOn.time, 2500u);
    ASSERT_FALSE(system.NextHookCalls().empty());
    EXPECT_EQ(system.NextHookCalls().back().event.time, 2620u);
    EXPECT_EQ(up.handedOn.time, 2620u);
    EXPECT_EQ(Callbacks().finished, 0);

    PressPause();
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(system.InstalledCount(), 0u);
    EXPECT_EQ(ReadMacro(path),
              (std::vector<EVENTMSG>{Event(kWmKeyDown, 0x4141, 0x1E, 2500, 0xBEEF),
                                     Event(kWmKeyUp, 0x4141, 0x1E, 2620, 0xBEEF)}));
}

TEST_F(RecordingTest, InstallsASystemWideJournalHookAndAThreadCancelWatch) {
    system.SetThreadId(4242);
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(system.Installs().size(), 2u);
    const InstallCall& journal = system.Installs()[0];
    const InstallCall& watch = system.Installs()[1];
    EXPECT_EQ(journal.type, HookType::JournalRecord);
    EXPECT_EQ(journal.threadId, 0u);
    EXPECT_EQ(journal.module, Library().moduleHandle);
    EXPECT_EQ(watch.type, HookType::GetMsg);
    EXPECT_EQ(watch.threadId, 4242u);
    EXPECT_EQ(watch.module, nullptr);
    EXPECT_TRUE(system.IsInstalled(journal.result));
    EXPECT_TRUE(system.IsInstalled(watch.result));
}

TEST_F(RecordingTest, PauseCallIsHandedOnAndNotRecorded) {
    ASSERT_EQ(Start(), 0);
    system.Advance(10);
    system.Record(Event(kWmKeyDown, 'A'));
    system.SetNextHookResult(55);
    system.Advance(10);
    system.SetKeyDown(kVkPause, true);
    const RecordCall pause = system.Record(Event(kWmKeyDown, kVkPause, 0x45, 0, 7));

    EXPECT_EQ(pause.result, 55);
    const NextHookCall& last = system.NextHookCalls().back();
    EXPECT_EQ(last.code, kHcAction);
    EXPECT_EQ(last.event.paramL, static_cast<std::uint32_t>(kVkPause));
    // Handed on before the session stops, with the system's time untouched.
    EXPECT_EQ(last.event.time, 20u);
    EXPECT_EQ(ReadMacro(path), (std::vector<EVENTMSG>{Event(kWmKeyDown, 'A', 0, 10)}));
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(RecordingTest, PauseBeforeAnyEventWritesAnEmptyMacro) {
    ASSERT_EQ(Start(), 0);
    PressPause();
    EXPECT_EQ(fs::file_size(path), 6u);
    EXPECT_TRUE(ReadMacro(path).empty());
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(RecordingTest, PauseIsCheckedOnEveryCodeNotOnlyOnEvents) {
    ASSERT_EQ(Start(), 0);
    system.Record(Event(kWmKeyDown, 'A'));
    system.SetKeyDown(kVkPause, true);
    system.SendCode(HookType::JournalRecord, kHcSysModalOn);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(system.NextHookCalls().back().code, kHcSysModalOn);
    EXPECT_EQ(ReadMacro(path).size(), 1u);
}

TEST_F(RecordingTest, OtherCodesAreHandedOnAndRecordNothing) {
    ASSERT_EQ(Start(), 0);
    system.SetNextHookResult(9);
    for (int code : {kHcSysModalOn, kHcSysModalOff, kHcNoRemove, -1}) {
        EXPECT_EQ(system.SendCode(HookType::JournalRecord, code), 9) << code;
        EXPECT_EQ(system.NextHookCalls().back().code, code);
    }
    EXPECT_TRUE(Library().activeRecording->Events().empty());
    EXPECT_EQ(Callbacks().finished, 0);
}

struct MouseCase {
    std::uint32_t message;
    std::int32_t ignoreMouse;
    bool recorded;
};

class RecordingMouseTest : public RecordingTest, public ::testing::WithParamInterface<MouseCase> {};

// The mouse range is 0x0200..0x020E; only the low 8 bits of ignoreMouse count.
INSTANTIATE_TEST_SUITE_P(
    Messages, RecordingMouseTest,
    ::testing::Values(MouseCase{0x01FF, 1, true}, MouseCase{0x0200, 1, false},
                      MouseCase{0x0201, 1, false}, MouseCase{0x020A, 1, false},
                      MouseCase{0x020E, 1, false}, MouseCase{0x020F, 1, true},
                      MouseCase{kWmKeyDown, 1, true}, MouseCase{kWmKeyUp, 1, true},
                      MouseCase{0x0104, 1, true}, MouseCase{0x0200, 0, true},
                      MouseCase{0x020E, 0, true}, MouseCase{0x0200, 0x100, true},
                      MouseCase{0x0200, 0xFF, false}, MouseCase{0x0200, 0x1FF, false},
                      MouseCase{0x0200, static_cast<std::int32_t>(0xFFFFFF00), true},
                      MouseCase{0x0200, -1, false}));

TEST_P(RecordingMouseTest, RecordsOrDropsByMessageAndFlag) {
    const MouseCase c = GetParam();
    system.SetTick(500);
    ASSERT_EQ(Start(c.ignoreMouse), 0);
    system.Advance(30);
    const RecordCall call = system.Record(Event(c.message, 111, 222, 0, 3));
    // Dropped or not, the event goes on to the next hook.
    EXPECT_EQ(system.NextHookCalls().back().event.message, c.message);
    EXPECT_EQ(call.handedOn.message, c.message);
    PressPause();
    const std::vector<EVENTMSG> expected =
        c.recorded ? std::vector<EVENTMSG>{Event(c.message, 111, 222, 30, 3)}
                   : std::vector<EVENTMSG>{};
    EXPECT_EQ(ReadMacro(path), expected);
}

TEST_F(RecordingTest, TimesWrapAroundTheTickCount) {
    const std::uint32_t start = 0xFFFFFF00u;
    system.SetTick(start);
    ASSERT_EQ(Start(), 0);
    // An event stamped 10 ms before the start, then one after the tick wrapped.
    system.RecordRaw(Event(kWmKeyDown, 'A', 0, start - 10));
    system.Advance(0x200);  // the tick is now 0x100
    system.Record(Event(kWmKeyUp, 'A'));
    PressPause();
    EXPECT_EQ(ReadMacro(path), (std::vector<EVENTMSG>{Event(kWmKeyDown, 'A', 0, 4294967286u),
                                                      Event(kWmKeyUp, 'A', 0, 0x200)}));
}

TEST_F(RecordingTest, FinishedCallbackComesAfterTheFileIsWrittenWhileStillInItsSlot) {
    std::vector<EVENTMSG> seenInCallback;
    Callbacks().whenFinished = [&] { seenInCallback = ReadMacro(path); };
    ASSERT_EQ(Start(), 0);
    system.Advance(5);
    system.Record(Event(kWmKeyDown, 'Q'));
    PressPause();
    EXPECT_EQ(seenInCallback, (std::vector<EVENTMSG>{Event(kWmKeyDown, 'Q', 0, 5)}));
    EXPECT_TRUE(Callbacks().recordingInSlotAtFinish);
    EXPECT_EQ(Library().activeRecording, nullptr);
}

TEST_F(RecordingTest, NothingIsRecordedAfterTheEnd) {
    ASSERT_EQ(Start(), 0);
    system.Record(Event(kWmKeyDown, 'A'));
    PressPause();
    const std::size_t calls = system.ProcCalls(HookType::JournalRecord);
    system.Record(Event(kWmKeyDown, 'B'));
    EXPECT_EQ(system.ProcCalls(HookType::JournalRecord), calls);
    EXPECT_EQ(ReadMacro(path).size(), 1u);
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(RecordingTest, ANewRecordingCanStartOnceTheLastHasFinished) {
    ASSERT_EQ(Start(), 0);
    system.Record(Event(kWmKeyDown, 'A'));
    PressPause();
    ASSERT_EQ(Start(), 0);
    system.Record(Event(kWmKeyDown, 'B'));
    system.Record(Event(kWmKeyDown, 'C'));
    PressPause();
    EXPECT_EQ(ReadMacro(path).size(), 2u);
    EXPECT_EQ(Callbacks().finished, 2);
}

TEST_F(RecordingTest, RunsWithoutAFinishedCallback) {
    ASSERT_EQ(RecordTo(path.c_str(), 0, nullptr), 0);
    system.Record(Event(kWmKeyDown, 'A'));
    PressPause();
    EXPECT_EQ(ReadMacro(path).size(), 1u);
    EXPECT_EQ(Library().activeRecording, nullptr);
}

}  // namespace
}  // namespace olvane::test
