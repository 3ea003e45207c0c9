// Memory that cannot be had: a result of 8 (not enough memory) or a recording
// that ends with what it holds, never a crash and never a lost session.

#include <cstdlib>
#include <cstring>
#include <limits>

#include "AllocationControl.h"
#include "CPlaybackSession.h"
#include "CRecordingSession.h"
#include "EngineFixture.h"

namespace olvane::test {
namespace {

constexpr std::int32_t kNotEnoughMemory = 8;
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

class MemoryTest : public EngineTest {
protected:
    void TearDown() override {
        CancelAllocationFailure();
        EngineTest::TearDown();
    }

    std::string path_ = MacroPath();
};

TEST_F(MemoryTest, RecordingThatCannotGrowEndsAndKeepsWhatItHolds) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    system_.KeepLogs(false);  // only the recording allocates from here on
    for (std::uint32_t i = 0; i < 1024; ++i) {
        system_.SetTick(i);
        system_.Record(Event(kWmKeyDown, i));
    }
    ASSERT_EQ(Library().activeRecording->Events().size(), 1024u);
    system_.KeepLogs(true);

    // The 1025th event needs a larger list; none can be had.
    FailAllocation(1024 * sizeof(EVENTMSG) + 1, kAny);
    system_.SetTick(5000);
    const RecordCall call = system_.Record(Event(kWmKeyDown, 0xFFFF));
    ASSERT_TRUE(AllocationFailed());

    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    // The event at hand still went on to the next hook.
    EXPECT_EQ(system_.NextHookCalls().back().event.paramL, 0xFFFFu);
    EXPECT_EQ(call.handedOn.paramL, 0xFFFFu);
    const std::vector<EVENTMSG> written = ReadMacro(path_);
    ASSERT_EQ(written.size(), 1024u);
    EXPECT_EQ(written.back(), Event(kWmKeyDown, 1023, 0, 1023));
}

// The system may ask for the same event many times; no call may allocate.
TEST_F(MemoryTest, PlaybackHookAllocatesNothingPerCall) {
    const std::string macro = WriteMacro(
        {Event(kWmKeyDown, 1, 0, 5), Event(kWmKeyUp, 1, 0, 9), Event(kWmKeyDown, 2, 0, 12)});
    OlvanePlaybackOptions options{};
    options.atRecordedSpeed = true;
    options.repeatCount = 5;
    ASSERT_EQ(PlaybackFrom(macro.c_str(), options, OnFinished, nullptr), 0);
    system_.KeepLogs(false);
    EVENTMSG event{};
    const auto lParam = reinterpret_cast<std::intptr_t>(&event);
    const std::size_t before = AllocationCount();
    for (int i = 0; i < 10; ++i) {
        system_.Dispatch(HookType::JournalPlayback, kHcGetNext, 0, lParam);
        system_.Advance(20);
        system_.Dispatch(HookType::JournalPlayback, kHcGetNext, 0, lParam);
        system_.Dispatch(HookType::JournalPlayback, kHcSkip, 0, 0);
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_NE(Library().activePlayback, nullptr);
}

// Appending is amortised constant: the list grows by doubling, not per event.
TEST_F(MemoryTest, RecordingHookAllocatesOnlyToGrowItsList) {
    ASSERT_EQ(RecordTo(path_.c_str(), 0, OnFinished), 0);
    system_.KeepLogs(false);
    const std::size_t before = AllocationCount();
    for (std::uint32_t i = 0; i < 4096; ++i) {
        system_.Record(Event(kWmKeyDown, i));
    }
    EXPECT_LE(AllocationCount() - before, 13u);  // 1, 2, 4, ... 4096 records
    EXPECT_EQ(Library().activeRecording->Events().size(), 4096u);
}

TEST_F(MemoryTest, NoRoomForTheSessionGivesEightAndNothingElse) {
    FailAllocation(sizeof(CRecordingSession), sizeof(CRecordingSession));
    EXPECT_EQ(RecordTo(path_.c_str(), 0, OnFinished), kNotEnoughMemory);
    ASSERT_TRUE(AllocationFailed());
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_TRUE(system_.Installs().empty());

    const std::string macro = WriteMacro({Event(kWmKeyDown, 1, 0, 5)}, "play.mac");
    FailAllocation(sizeof(CPlaybackSession), sizeof(CPlaybackSession));
    EXPECT_EQ(PlaybackFrom(macro.c_str(), OlvanePlaybackOptions{}, OnFinished, OnProgress),
              kNotEnoughMemory);
    ASSERT_TRUE(AllocationFailed());
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_TRUE(system_.Installs().empty());
    EXPECT_EQ(Callbacks().finished, 0);
}

TEST_F(MemoryTest, NoRoomForTheFileNameGivesEight) {
    const std::string longName = MacroPath(std::string(120, 'n') + ".mac");
    FailAllocation(longName.size() + 1, longName.size() + 1);
    EXPECT_EQ(RecordTo(longName.c_str(), 0, OnFinished), kNotEnoughMemory);
    ASSERT_TRUE(AllocationFailed());
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_TRUE(system_.Installs().empty());
}

TEST_F(MemoryTest, MacroTooLargeToHoldIsNotPlayed) {
    std::vector<EVENTMSG> events(2000, Event(kWmKeyDown, 7, 0, 1));
    const std::string macro = WriteMacro(events, "big.mac");
    FailAllocation(2000 * sizeof(EVENTMSG), 2000 * sizeof(EVENTMSG));
    EXPECT_EQ(PlaybackFrom(macro.c_str(), OlvanePlaybackOptions{}, OnFinished, OnProgress),
              kNotEnoughMemory);
    ASSERT_TRUE(AllocationFailed());
    EXPECT_TRUE(system_.Installs().empty());
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(Callbacks().finished, 0);
}

TEST_F(MemoryTest, ReadMacroFileWithoutRoomForTheArrayLeavesTheOutputs) {
    std::vector<EVENTMSG> events(2000, Event(kWmKeyDown, 7, 0, 1));
    const std::string macro = WriteMacro(events, "big.mac");
    OlvaneEventMsg* array = nullptr;
    std::int32_t count = -1;
    // The array is read into directly; it is the one block of that size.
    FailAllocation(2000 * sizeof(EVENTMSG), 2000 * sizeof(EVENTMSG));
    EXPECT_EQ(ReadMacroFile(macro.c_str(), &array, &count), kNotEnoughMemory);
    ASSERT_TRUE(AllocationFailed());
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(count, -1);
}

#if defined(__unix__)
TEST_F(MemoryTest, RecordingWhoseWriteRunsOutOfMemoryIsRecovered) {
    TempFolder state;
    const std::string saved = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    ::setenv("XDG_STATE_HOME", state.Path().string().c_str(), 1);
    // A name of its own length, so that only the writer's copy of it fails.
    const std::string longName = MacroPath(std::string(150, 'w') + ".mac");
    ASSERT_EQ(RecordTo(longName.c_str(), 0, OnFinished), 0);
    system_.Record(Event(kWmKeyUp, 'A'));
    system_.SetKeyDown(kVkPause, true);
    system_.KeepLogs(false);
    FailAllocation(longName.size() + 1, longName.size() + 1);
    EXPECT_NO_THROW(system_.Record(Event(kWmKeyDown, kVkPause)));
    ASSERT_TRUE(AllocationFailed());
    if (saved.empty()) {
        ::unsetenv("XDG_STATE_HOME");
    } else {
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    }

    EXPECT_EQ(Callbacks().finished, 1);
    EXPECT_EQ(Library().activeRecording, nullptr);
    char recovered[512] = {};
    ASSERT_EQ(GetLastRecordingOutcome(recovered, sizeof(recovered)), 1);
    EXPECT_EQ(ReadMacro(recovered).size(), 1u);
}
#endif

TEST_F(MemoryTest, PlatformThatThrowsWhileInstallingFailsTheStartCleanly) {
    system_.ThrowOnInstalls(HookType::GetMsg);
    EXPECT_EQ(RecordTo(path_.c_str(), 0, OnFinished), kNotEnoughMemory);
    EXPECT_EQ(Library().activeRecording, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(Callbacks().finished, 0);

    system_.AllowInstalls(HookType::GetMsg);
    system_.ThrowOnInstalls(HookType::JournalPlayback);
    const std::string macro = WriteMacro({Event(kWmKeyDown, 1, 0, 5)}, "play.mac");
    EXPECT_EQ(PlaybackFrom(macro.c_str(), OlvanePlaybackOptions{}, OnFinished, OnProgress),
              kNotEnoughMemory);
    EXPECT_EQ(Library().activePlayback, nullptr);
    EXPECT_EQ(system_.InstalledCount(), 0u);
    EXPECT_EQ(Callbacks().finished, 1);  // like any failed playback start
}

}  // namespace
}  // namespace olvane::test
