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
        return RecordTo(path_.c_str(), ignoreMouse, OnFinished);
    }

    // Holds Pause down and lets one more event through, which ends the recording.
    void PressPause() {
        system_.SetKeyDown(kVkPause, true);
        system_.Record(Event(kWmKeyDown, kVkPause));
        system_.SetKeyDown(kVkPause, false);
    }

    std::string path_ = MacroPath();
};

TEST_F(RecordingTest, RebasesEventsOnTheStartAndWritesThemWhenPauseIsHeld) {
    system_.SetTick(1000);
    ASSERT_EQ(Start(), 0);
    ASSERT_NE(Library().activeRecording, nullptr);
    EXPECT_FALSE(fs::exists(path_));  // nothing is written while the recording runs

    system_.Advance(2500);
    const RecordCall down = system_.Record(Event(kWmKeyDown, 0x4141, 0x1E, 0, 0xBEEF));
    system_.Advance(120);
    const RecordCall up = system_.Record(Event(kWmKeyUp, 0x4141, 0x1E, 0, 0xBEEF));

    // The record handed on already carries the rebased time.
    EXPECT_EQ(down.handedOn.time, 2500u);
    ASSERT_FALSE(system_.NextHookCalls().empty());
    EXPECT_EQ(system_.NextHookCalls().back().event.time, 2620u);
    EXPECT_EQ(up.handedOn.time, 2620u);
    EXPECT_EQ(Callbacks().finished, 0);

    PressPause();
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(ReadMacro(path_),
              (std::vector<EVENTMSG>{Event(kWmKeyDown, 0x4141, 0x1E, 2500, 0xBEEF),
                                     Event(kWmKeyUp, 0x4141, 0x1E, 2620, 0xBEEF)}));
}

TEST_F(RecordingTest, InstallsASystemWideJournalHookAndAThreadCancelWatch) {
    system_.SetThreadId(4242);
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(system_.Installs().size(), 2u);
    const InstallCall& journal = system_.Installs()[0];
    const InstallCall& watch = system_.Installs()[1];
    EXPECT_EQ(journal.type, HookType::JournalRecord);
    EXPECT_EQ(journal.threadId, 0u);
    EXPECT_EQ(journal.module, Library().moduleHandle);
    EXPECT_EQ(watch.type, HookType::GetMsg);
    EXPECT_EQ(watch.threadId, 4242u);
    EXPECT_EQ(watch.module, nullptr);
    EXPECT_TRUE(system_.IsInstalled(journal.result));
    EXPECT_TRUE(system_.IsInstalled(watch.result));
}

TEST_F(RecordingTest, PauseCallIsHandedOnAndNotRecorded) {
    ASSERT_EQ(Start(), 0);
    system_.Advance(10);
    system_.Record(Event(kWmKeyUp, 'A'));
    system_.SetNextHookResult(55);
    system_.Advance(10);
    system_.SetKeyDown(kVkPause, true);
    const RecordCall pause = system_.Record(Event(kWmKeyDown, kVkPause, 0x45, 0, 7));

    EXPECT_EQ(pause.result, 55);
    const NextHookCall& last = system_.NextHookCalls().back();
    EXPECT_EQ(last.code, kHcAction);
    EXPECT_EQ(last.event.paramL, static_cast<std::uint32_t>(kVkPause));
    // Handed on before the session stops, with the system's time untouched.
    EXPECT_EQ(last.event.time, 20u);
    EXPECT_EQ(ReadMacro(path_), (std::vector<EVENTMSG>{Event(kWmKeyUp, 'A', 0, 10)}));
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(RecordingTest, PauseBeforeAnyEventWritesAnEmptyMacro) {
    ASSERT_EQ(Start(), 0);
    PressPause();
    EXPECT_EQ(fs::file_size(path_), 6u);
    EXPECT_TRUE(ReadMacro(path_).empty());
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(RecordingTest, PauseIsCheckedOnEveryCodeNotOnlyOnEvents) {
    ASSERT_EQ(Start(), 0);
    system_.Record(Event(kWmKeyUp, 'A'));
    system_.SetKeyDown(kVkPause, true);
    system_.SendCode(HookType::JournalRecord, kHcSysModalOn);
    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(system_.NextHookCalls().back().code, kHcSysModalOn);
    EXPECT_EQ(ReadMacro(path_).size(), 1u);
}

TEST_F(RecordingTest, OtherCodesAreHandedOnAndRecordNothing) {
    ASSERT_EQ(Start(), 0);
    system_.SetNextHookResult(9);
    for (int code : {kHcSysModalOn, kHcSysModalOff, kHcNoRemove, -1}) {
        EXPECT_EQ(system_.SendCode(HookType::JournalRecord, code), 9) << code;
        EXPECT_EQ(system_.NextHookCalls().back().code, code);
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

// Relative motion is mouse input too, though outside the journal's range; the
// numbers beside it are not.
INSTANTIATE_TEST_SUITE_P(RelativeMotion, RecordingMouseTest,
                         ::testing::Values(MouseCase{kRelativeMotion, 1, false},
                                           MouseCase{kRelativeMotion, 0, true},
                                           MouseCase{0x00FE, 1, true}, MouseCase{0x0100, 1, true}));

TEST_P(RecordingMouseTest, RecordsOrDropsByMessageAndFlag) {
    const MouseCase c = GetParam();
    system_.SetTick(500);
    ASSERT_EQ(Start(c.ignoreMouse), 0);
    system_.Advance(30);
    const RecordCall call = system_.Record(Event(c.message, 111, 222, 0, 3));
    // Dropped or not, the event goes on to the next hook.
    EXPECT_EQ(system_.NextHookCalls().back().event.message, c.message);
    EXPECT_EQ(call.handedOn.message, c.message);
    // A release last, so that a key-down case does not end on the key-downs that
    // the end of a recording drops.
    system_.Advance(10);
    system_.Record(Event(kWmKeyUp, 'Z'));
    PressPause();
    std::vector<EVENTMSG> expected;
    if (c.recorded) {
        expected.push_back(Event(c.message, 111, 222, 30, 3));
    }
    expected.push_back(Event(kWmKeyUp, 'Z', 0, 40));
    EXPECT_EQ(ReadMacro(path_), expected);
}

TEST_F(RecordingTest, TimesWrapAroundTheTickCount) {
    const std::uint32_t start = 0xFFFFFF00u;
    system_.SetTick(start);
    ASSERT_EQ(Start(), 0);
    // An event stamped 10 ms before the start, then one after the tick wrapped.
    system_.RecordRaw(Event(kWmKeyDown, 'A', 0, start - 10));
    system_.Advance(0x200);  // the tick is now 0x100
    system_.Record(Event(kWmKeyUp, 'A'));
    PressPause();
    EXPECT_EQ(ReadMacro(path_), (std::vector<EVENTMSG>{Event(kWmKeyDown, 'A', 0, 4294967286u),
                                                       Event(kWmKeyUp, 'A', 0, 0x200)}));
}

// Recorded times come stamped with the system's tick count, in steps of 16 ms
// here; the start is read from that clock too, never from the finer one, which
// runs ahead of it between steps and would make an event stamped at the start
// negative: due 49 days later.
struct CoarseStampCase {
    const char* name;
    std::uint32_t startTick;  // the fine tick at the start
    std::uint32_t after;      // ms from the start to the event
    std::uint32_t stored;
};

class RecordingOnACoarseTickTest : public RecordingTest,
                                   public ::testing::WithParamInterface<CoarseStampCase> {};

INSTANTIATE_TEST_SUITE_P(Steps, RecordingOnACoarseTickTest,
                         ::testing::Values(CoarseStampCase{"InTheStartsStep", 1000, 7, 0},
                                           CoarseStampCase{"AtOnce", 1000, 0, 0},
                                           CoarseStampCase{"NextStep", 1000, 10, 16},
                                           CoarseStampCase{"AcrossTheWrap", 0xFFFFFFFAu, 20, 16}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(RecordingOnACoarseTickTest, MeasuresFromTheStartOnTheEventsClock) {
    const CoarseStampCase& c = GetParam();
    system_.SetTickStep(16);
    system_.SetTick(c.startTick);
    ASSERT_EQ(Start(), 0);
    system_.Advance(c.after);
    const RecordCall call = system_.Record(Event(kWmKeyUp, 'A'));
    EXPECT_EQ(call.handedOn.time, c.stored);
    PressPause();
    EXPECT_EQ(ReadMacro(path_), (std::vector<EVENTMSG>{Event(kWmKeyUp, 'A', 0, c.stored)}));
}

TEST_F(RecordingTest, FinishedCallbackComesAfterTheFileIsWrittenWhileStillInItsSlot) {
    std::vector<EVENTMSG> seenInCallback;
    Callbacks().whenFinished = [&] { seenInCallback = ReadMacro(path_); };
    ASSERT_EQ(Start(), 0);
    system_.Advance(5);
    system_.Record(Event(kWmKeyUp, 'Q'));
    PressPause();
    EXPECT_EQ(seenInCallback, (std::vector<EVENTMSG>{Event(kWmKeyUp, 'Q', 0, 5)}));
    EXPECT_TRUE(Callbacks().recordingInSlotAtFinish);
    EXPECT_EQ(Library().activeRecording, nullptr);
}

TEST_F(RecordingTest, NothingIsRecordedAfterTheEnd) {
    ASSERT_EQ(Start(), 0);
    system_.Record(Event(kWmKeyUp, 'A'));
    PressPause();
    const std::size_t calls = system_.ProcCalls(HookType::JournalRecord);
    system_.Record(Event(kWmKeyDown, 'B'));
    EXPECT_EQ(system_.ProcCalls(HookType::JournalRecord), calls);
    EXPECT_EQ(ReadMacro(path_).size(), 1u);
    EXPECT_EQ(Callbacks().finished, 1);
}

TEST_F(RecordingTest, ANewRecordingCanStartOnceTheLastHasFinished) {
    ASSERT_EQ(Start(), 0);
    system_.Record(Event(kWmKeyUp, 'A'));
    PressPause();
    ASSERT_EQ(Start(), 0);
    system_.Record(Event(kWmKeyUp, 'B'));
    system_.Record(Event(kWmKeyUp, 'C'));
    PressPause();
    EXPECT_EQ(ReadMacro(path_).size(), 2u);
    EXPECT_EQ(Callbacks().finished, 2);
}

// A key record as the Windows layer makes it: virtual key and scan code.
EVENTMSG KeyRecord(std::uint32_t message, std::uint32_t vk, std::uint32_t scan) {
    return Event(message, vk | (scan << 8), 1);
}

const EVENTMSG kADown = KeyRecord(kWmKeyDown, 'A', 0x1E);
const EVENTMSG kAUp = KeyRecord(kWmKeyUp, 'A', 0x1E);
const EVENTMSG kRightDown = Event(kWmKeyDown, 0x27 | (0x4D << 8), 0x8001);  // extended
const EVENTMSG kShiftDown = KeyRecord(kWmKeyDown, 0x10, 0x2A);
const EVENTMSG kShiftUp = KeyRecord(kWmKeyUp, 0x10, 0x2A);
const EVENTMSG kControlDown = KeyRecord(kWmKeyDown, kVkControl, 0x1D);
const EVENTMSG kAltDown = KeyRecord(kWmSysKeyDown, kVkMenu, 0x38);
const EVENTMSG kF4Down = KeyRecord(kWmSysKeyDown, 0x73, 0x3E);
const EVENTMSG kF4Up = KeyRecord(kWmSysKeyUp, 0x73, 0x3E);
const EVENTMSG kAltUp = KeyRecord(kWmKeyUp, kVkMenu, 0x38);
const EVENTMSG kEscapeDown = KeyRecord(kWmKeyDown, kVkEscape, 0x01);
const EVENTMSG kEscapeUp = KeyRecord(kWmKeyUp, kVkEscape, 0x01);
const EVENTMSG kF12Down = KeyRecord(kWmKeyDown, 0x7B, 0x58);
const EVENTMSG kPauseDown = KeyRecord(kWmKeyDown, kVkPause, 0x45);
const EVENTMSG kMove = Event(kWmMouseMove, 300, 200);
const EVENTMSG kClick = Event(kWmLButtonDown, 300, 200);

enum class Ending {
    Pause,
    F12,          // RecordToUntilKey's own stop key
    Cancel,       // Ctrl+Esc, or the system
    EndSessions,  // a signal, the process's exit: no gesture known
    AltF4,        // the program's window closed with Alt+F4, as the program tells it
    LeftAltF4,    // the same told with the left Alt's own code
};

struct EndingCase {
    const char* name;
    std::vector<EVENTMSG> input;  // recorded 10 ms apart
    Ending ending;
    std::vector<std::size_t> kept;  // indices into input, as the file must hold them
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordingEndingTest : public RecordingTest,
                            public ::testing::WithParamInterface<EndingCase> {};

// The gesture that ends a recording reaches the hook as key-downs (with the
// system's repeats of a held key) whose releases come after the end, or, when
// the program takes its time to end it, some of them before. Only the presses
// of its own keys at the end of the recording, and the releases there of those
// presses, are left out; every other key the user holds there stays, repeats
// and all.
INSTANTIATE_TEST_SUITE_P(
    Gestures, RecordingEndingTest,
    ::testing::Values(
        EndingCase{"HeldRightArrowThenPause",
                   {kADown, kAUp, kRightDown, kRightDown, kRightDown, kRightDown, kRightDown},
                   Ending::Pause,
                   {0, 1, 2, 3, 4, 5, 6}},
        // Where the system reports Pause down only after handing on its press.
        EndingCase{"PauseSeenInItsOwnRecord", {kADown, kAUp, kPauseDown}, Ending::Pause, {0, 1}},
        EndingCase{"PauseWithShiftHeld",
                   {kADown, kAUp, kShiftDown, kShiftDown},
                   Ending::Pause,
                   {0, 1, 2, 3}},
        EndingCase{"OwnStopKeyNotPause",
                   {kRightDown, kPauseDown, kF12Down, kF12Down},
                   Ending::F12,
                   {0, 1}},
        // Control held for the cancel repeats until Escape comes.
        EndingCase{"ControlEscape",
                   {kClick, kADown, kAUp, kControlDown, kControlDown, kControlDown},
                   Ending::Cancel,
                   {0, 1, 2}},
        EndingCase{"RightArrowHeldThroughTheCancel",
                   {kRightDown, kRightDown, kRightDown, kControlDown, kControlDown},
                   Ending::Cancel,
                   {0, 1, 2}},
        // Control went down for Control+A, before the tail: the user's own.
        EndingCase{"ControlOfAnEarlierKeyStays",
                   {kControlDown, kADown, kAUp, kControlDown},
                   Ending::Cancel,
                   {0, 1, 2}},
        EndingCase{"ShiftAHeldThenClosedWithAltF4",
                   {kShiftDown, kADown, kADown, kADown, kAltDown, kF4Down},
                   Ending::AltF4,
                   {0, 1, 2, 3}},
        EndingCase{"AltF4WithAPointerMoveBetween",
                   {kADown, kAUp, kAltDown, kAltDown, kMove, kF4Down, kF4Down},
                   Ending::AltF4,
                   {0, 1, 4}},
        EndingCase{
            "AltF4ToldByTheLeftAlt", {kADown, kAltDown, kAltDown, kF4Down}, Ending::LeftAltF4, {0}},
        EndingCase{"NoGestureKeepsEveryKey",
                   {kShiftDown, kADown, kADown, kAltDown},
                   Ending::EndSessions,
                   {0, 1, 2, 3}},
        // Ending on a release or a click keeps everything, a Shift pressed
        // earlier and never released too: only the tail is the gesture's.
        EndingCase{"PauseAfterAKeyUp",
                   {kShiftDown, kADown, kAUp, kShiftUp, kADown, kAUp},
                   Ending::Pause,
                   {0, 1, 2, 3, 4, 5}},
        EndingCase{"CancelAfterAClick",
                   {kShiftDown, kADown, kAUp, kMove, kClick},
                   Ending::Cancel,
                   {0, 1, 2, 3, 4}},
        EndingCase{"EndSessionsAfterAMove", {kADown, kAUp, kMove}, Ending::EndSessions, {0, 1, 2}},
        EndingCase{"OnlyTheGesture", {kControlDown, kControlDown}, Ending::Cancel, {}},
        // The program closed its window only after F4 had been let go.
        EndingCase{"AltF4LetGoBeforeTheWindowClosed",
                   {kADown, kAUp, kAltDown, kF4Down, kF4Up},
                   Ending::AltF4,
                   {0, 1}},
        EndingCase{"AltF4BothLetGoBeforeTheWindowClosed",
                   {kADown, kAUp, kAltDown, kF4Down, kF4Up, kAltUp},
                   Ending::AltF4,
                   {0, 1}},
        EndingCase{"ControlEscapeLetGoBeforeTheCancel",
                   {kADown, kAUp, kControlDown, kEscapeDown, kEscapeUp},
                   Ending::Cancel,
                   {0, 1}},
        // A key of the gesture typed on its own is the user's, release and all.
        EndingCase{"AKeyOfTheGestureTypedAloneStays",
                   {kADown, kAUp, kF4Down, kF4Up},
                   Ending::AltF4,
                   {0, 1, 2, 3}},
        // An F4 of the user's own before the gesture stays, press and release.
        EndingCase{
            "AnEarlierF4Stays", {kF4Down, kF4Up, kAltDown, kF4Down, kF4Up}, Ending::AltF4, {0, 1}},
        // A release of a press before the tail releases the user's own key.
        EndingCase{"AReleaseOfAnEarlierPressStays",
                   {kAltDown, kADown, kAUp, kF4Down, kAltUp},
                   Ending::AltF4,
                   {0, 1, 2, 4}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Relative motion between the gesture's keys is a pointer move like any other.
const EVENTMSG kMoveBy = Event(kRelativeMotion, 4, static_cast<std::uint32_t>(-2));

INSTANTIATE_TEST_SUITE_P(
    RelativeMotion, RecordingEndingTest,
    ::testing::Values(EndingCase{"AltF4WithRelativeMotionBetween",
                                 {kADown, kAUp, kAltDown, kMoveBy, kF4Down, kMoveBy},
                                 Ending::AltF4,
                                 {0, 1, 3, 5}},
                      EndingCase{"PauseAfterRelativeMotion",
                                 {kADown, kAUp, kMoveBy, kShiftDown, kPauseDown},
                                 Ending::Pause,
                                 {0, 1, 2, 3}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(RecordingEndingTest, TheKeysThatEndedItAreNotWritten) {
    const EndingCase& c = GetParam();
    constexpr int kVkF12 = 0x7B;
    ASSERT_EQ(
        c.ending == Ending::F12 ? RecordToUntilKey(path_.c_str(), 0, kVkF12, OnFinished) : Start(),
        0);
    for (const EVENTMSG& event : c.input) {
        system_.Advance(10);
        system_.Record(event);
    }
    const std::int32_t altF4[] = {kVkMenu, 0x73};
    const std::int32_t leftAltF4[] = {0xA4, 0x73};
    switch (c.ending) {
        case Ending::Pause:
            PressPause();
            break;
        case Ending::F12:
            system_.SetKeyDown(kVkF12, true);
            system_.Record(kF12Down);
            break;
        case Ending::Cancel:
            system_.CancelJournal(fake::Retrieval::Remove);
            break;
        case Ending::EndSessions:
            EndSessions();
            break;
        case Ending::AltF4:
            EndSessionsWithKeys(altF4, 2);
            break;
        case Ending::LeftAltF4:
            EndSessionsWithKeys(leftAltF4, 2);
            break;
    }
    ASSERT_EQ(Callbacks().finished, 1);
    std::vector<EVENTMSG> expected;
    for (const std::size_t index : c.kept) {
        EVENTMSG event = c.input[index];
        event.time = static_cast<std::uint32_t>(10 * (index + 1));
        expected.push_back(event);
    }
    EXPECT_EQ(ReadMacro(path_), expected);
}

// Input the system had taken in when the program ended the recording, but
// had not handed to the hook yet, is the recording's: EndSessions lets it in
// first, and whatever in it ends the recording ends it so.
TEST_F(RecordingTest, EndSessionsRecordsTheInputTakenInBeforeIt) {
    enum class Pending { Key, Pause, Cancel };
    struct Case {
        const char* name;
        std::vector<Pending> pending;  // 10 ms apart
        std::size_t keysKept;          // of the pending keys, A and B in turn
        std::int32_t end;
    };
    const Case cases[] = {
        {"nothing", {}, 0, OLVANE_END_ENDED},
        {"two keys", {Pending::Key, Pending::Key}, 2, OLVANE_END_ENDED},
        {"a key, then Pause held",
         {Pending::Key, Pending::Pause, Pending::Key},
         1,
         OLVANE_END_COMPLETED},
        {"a key, then the cancel",
         {Pending::Key, Pending::Cancel, Pending::Key},
         1,
         OLVANE_END_CANCELLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallbacks();
        ASSERT_EQ(Start(), 0);
        system_.Advance(10);
        system_.Record(kClick);  // delivered already
        std::uint32_t nextKey = 0;
        for (const Pending pending : c.pending) {
            switch (pending) {
                case Pending::Key: {
                    const EVENTMSG key = KeyRecord(kWmKeyUp, 'A' + nextKey, 0x1E + nextKey);
                    ++nextKey;
                    system_.TakeIn([this, key] {
                        system_.Advance(10);
                        system_.Record(key);
                    });
                    break;
                }
                case Pending::Pause:
                    system_.TakeIn([this] { PressPause(); });
                    break;
                case Pending::Cancel:
                    system_.TakeIn([this] { system_.CancelJournal(fake::Retrieval::Remove); });
                    break;
            }
        }
        EndSessions();
        EXPECT_EQ(system_.PendingInput(), 0u);
        EXPECT_EQ(Callbacks().finished, 1);
        EXPECT_EQ(Library().activeRecording, nullptr);
        EXPECT_EQ(system_.InstalledCount(), 0u);
        EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), c.end);
        std::vector<EVENTMSG> expected = {kClick};
        expected[0].time = 10;
        for (std::uint32_t key = 0; key < c.keysKept; ++key) {
            EVENTMSG up = KeyRecord(kWmKeyUp, 'A' + key, 0x1E + key);
            up.time = 20 + 10 * key;
            expected.push_back(up);
        }
        EXPECT_EQ(ReadMacro(path_), expected);
        system_.SetTick(0);
    }
}

TEST_F(RecordingTest, RunsWithoutAFinishedCallback) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, nullptr), 0);
    system_.Record(Event(kWmKeyUp, 'A'));
    PressPause();
    EXPECT_EQ(ReadMacro(path_).size(), 1u);
    EXPECT_EQ(Library().activeRecording, nullptr);
}

}  // namespace
}  // namespace olvane::test
