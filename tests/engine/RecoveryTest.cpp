// A recording whose macro file cannot be written is kept in a recovery file,
// and GetLastRecordingOutcome tells the program where.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "EngineFixture.h"
#include "RecoveryFile.h"

#if defined(__unix__)
#include <iostream>

#include "FileKinds.h"
#endif

#if defined(__unix__)

namespace olvane::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        Set(value);
    }
    ~ScopedEnvironment() { Set(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> saved_;
};

class RecoveryTest : public EngineTest {
protected:
    // Records two events into `target` and ends the recording with Pause.
    void RecordInto(const std::string& target) {
        ASSERT_EQ(RecordTo(target.c_str(), 0, OnFinished), 0);
        system_.Advance(10);
        system_.Record(Event(kWmKeyDown, 'R'));
        system_.Advance(10);
        system_.Record(Event(kWmKeyUp, 'R'));
        system_.SetKeyDown(kVkPause, true);
        system_.Record(Event(kWmKeyDown, kVkPause));
        system_.SetKeyDown(kVkPause, false);
    }

    std::string Outcome(std::int32_t& outcome) {
        char path[1024] = {};
        outcome = GetLastRecordingOutcome(path, sizeof(path));
        return path;
    }

    // A path under a plain file: no folder can ever be made there.
    std::string Unusable() {
        WriteBytes(folder_.File("plain"), {'x'});
        return folder_.File("plain") + "/below";
    }

    const std::vector<EVENTMSG> recorded_ = {Event(kWmKeyDown, 'R', 0, 10),
                                             Event(kWmKeyUp, 'R', 0, 20)};
    std::string unwritable_ = (folder_.Path() / "missing" / "lost.mac").string();
    TempFolder state_;
    TempFolder temp_;
    ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path().string()};
    ScopedEnvironment tmpdir_{"TMPDIR", temp_.Path().string()};
};

TEST_F(RecoveryTest, WrittenRecordingReportsNothingToRecover) {
    RecordInto(MacroPath());
    std::int32_t outcome = -1;
    EXPECT_EQ(Outcome(outcome), "");
    EXPECT_EQ(outcome, 0);
}

TEST_F(RecoveryTest, UnwritableRecordingGoesToTheStateFolder) {
    RecordInto(unwritable_);
    EXPECT_EQ(Callbacks().finished, 1);
    std::int32_t outcome = -1;
    const fs::path recovered = Outcome(outcome);
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(recovered.parent_path(), state_.Path() / "Olvane" / "recovered");
    EXPECT_EQ(recovered.filename().string().rfind("lost-", 0), 0u);  // named after the target
    EXPECT_EQ(recovered.extension(), ".mac");
    EXPECT_EQ(ReadMacro(recovered.string()), recorded_);
    EXPECT_FALSE(fs::exists(folder_.Path() / "missing"));
    // Keystrokes are kept where only their owner can look.
    EXPECT_EQ(fs::status(recovered.parent_path()).permissions(), fs::perms::owner_all);
}

// A pipe or a device where the macro should go is left as it is, and the
// recording is kept as for any target that cannot be written.
TEST_F(RecoveryTest, RecordingAimedAtAPipeOrADeviceIsKeptAndLeavesIt) {
    for (const NodeKind kind :
         {NodeKind::Pipe, NodeKind::Device, NodeKind::LinkToPipe, NodeKind::LinkToDevice}) {
        const fs::path target =
            folder_.Path() / ("target-" + std::to_string(static_cast<int>(kind)));
        SCOPED_TRACE(target.string());
        std::string whyNot;
        if (!MakeNode(target, kind, "", whyNot)) {
            std::cout << "[ SKIPPED  ] " << target << ": " << whyNot << "\n";
            continue;
        }
        const std::string before = DescribeNode(target);
        {
            PipeUnblocker unblocker(folder_.Path() / ("target-of-" + target.filename().string()));
            PipeUnblocker direct(target);
            RecordInto(target.string());
        }
        EXPECT_EQ(DescribeNode(target), before);
        std::int32_t outcome = -1;
        const fs::path recovered = Outcome(outcome);
        EXPECT_EQ(outcome, OLVANE_RECORDING_RECOVERED);
        EXPECT_EQ(ReadMacro(recovered.string()), recorded_);
    }
}

TEST_F(RecoveryTest, OutcomeIsKnownInsideTheFinishedCallback) {
    std::int32_t inside = -1;
    Callbacks().whenFinished = [&] { inside = GetLastRecordingOutcome(nullptr, 0); };
    RecordInto(unwritable_);
    EXPECT_EQ(inside, 1);
}

TEST_F(RecoveryTest, RelativeStateHomeFallsBackToTheHomeFolder) {
    TempFolder home;
    ScopedEnvironment relative{"XDG_STATE_HOME", std::string("relative/state")};
    ScopedEnvironment homeDir{"HOME", home.Path().string()};
    RecordInto(unwritable_);
    std::int32_t outcome = -1;
    const fs::path recovered = Outcome(outcome);
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(recovered.parent_path(), home.Path() / ".local" / "state" / "Olvane" / "recovered");
}

TEST_F(RecoveryTest, UnusableStateFolderFallsBackToTheTemporaryFolder) {
    ScopedEnvironment broken{"XDG_STATE_HOME", Unusable()};
    RecordInto(unwritable_);
    std::int32_t outcome = -1;
    const fs::path recovered = Outcome(outcome);
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(recovered.parent_path(), temp_.Path() / "Olvane-recovered");
    EXPECT_EQ(ReadMacro(recovered.string()), recorded_);
}

TEST_F(RecoveryTest, LinkedRecoveryFolderIsNotTrusted) {
    // Someone else's folder planted where the temporary recovery folder goes.
    ScopedEnvironment broken{"XDG_STATE_HOME", Unusable()};
    TempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.Path(), temp_.Path() / "Olvane-recovered");
    RecordInto(unwritable_);
    std::int32_t outcome = -1;
    EXPECT_EQ(Outcome(outcome), "");
    EXPECT_EQ(outcome, 2);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
}

TEST_F(RecoveryTest, NowhereToKeepItIsReportedAsLost) {
    ScopedEnvironment brokenState{"XDG_STATE_HOME", Unusable()};
    ScopedEnvironment brokenTemp{"TMPDIR", Unusable()};
    RecordInto(unwritable_);
    EXPECT_EQ(Callbacks().finished, 1);  // the program hears of the end all the same
    std::int32_t outcome = -1;
    EXPECT_EQ(Outcome(outcome), "");
    EXPECT_EQ(outcome, 2);
}

TEST_F(RecoveryTest, RecordingsRecoveredInTurnDoNotOverwriteEachOther) {
    RecordInto(unwritable_);
    std::int32_t outcome = -1;
    const std::string first = Outcome(outcome);
    ASSERT_EQ(outcome, 1);
    ASSERT_EQ(RecordTo(unwritable_.c_str(), 0, OnFinished), 0);
    system_.Record(Event(kWmKeyUp, 'S'));
    system_.SetKeyDown(kVkPause, true);
    system_.Record(Event(kWmKeyDown, kVkPause));
    const std::string second = Outcome(outcome);
    ASSERT_EQ(outcome, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadMacro(first), recorded_);
    EXPECT_EQ(ReadMacro(second).size(), 1u);
}

TEST_F(RecoveryTest, NextWrittenRecordingClearsTheOutcome) {
    RecordInto(unwritable_);
    RecordInto(MacroPath());
    std::int32_t outcome = -1;
    EXPECT_EQ(Outcome(outcome), "");
    EXPECT_EQ(outcome, 0);
}

TEST_F(RecoveryTest, PathIsCutToTheCallersBufferAndAlwaysTerminated) {
    RecordInto(unwritable_);
    char full[1024] = {};
    ASSERT_EQ(GetLastRecordingOutcome(full, sizeof(full)), 1);
    char small[6];
    std::memset(small, 'x', sizeof(small));
    EXPECT_EQ(GetLastRecordingOutcome(small, 5), 1);
    EXPECT_EQ(std::string(small), std::string(full).substr(0, 4));
    EXPECT_EQ(small[5], 'x');  // nothing beyond the given size
    EXPECT_EQ(GetLastRecordingOutcome(nullptr, 0), 1);
    char untouched = 'u';
    EXPECT_EQ(GetLastRecordingOutcome(&untouched, 0), 1);
    EXPECT_EQ(untouched, 'u');
}

TEST_F(RecoveryTest, RecordingWithoutAFileNameIsRecovered) {
    ASSERT_EQ(RecordTo(nullptr, 0, OnFinished), 0);
    system_.Record(Event(kWmKeyUp, 'N'));
    system_.SetKeyDown(kVkPause, true);
    system_.Record(Event(kWmKeyDown, kVkPause));
    EXPECT_EQ(Callbacks().finished, 1);
    std::int32_t outcome = -1;
    const fs::path recovered = Outcome(outcome);
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(recovered.filename().string().rfind("recording-", 0), 0u);
    EXPECT_EQ(ReadMacro(recovered.string()).size(), 1u);
}

}  // namespace
}  // namespace olvane::test

#endif

namespace olvane::test {
namespace {

// The recovery file takes its name from the target's, in characters that every
// file system takes: the target's own name may be what made its write fail.
// The letters of every script are such characters, in UTF-8.
TEST(RecoveryFileStem, KeepsOnlyCharactersEveryFileSystemTakes) {
    const struct {
        const char* target;
        const char* stem;
    } cases[] = {
        {"C:\\macros\\a|b.mac", "a_b"},
        {"/home/me/macros/typing.mac", "typing"},
        {"C:/macros/x.y.mac", "x.y"},
        {"D:\\what?*<>\"time\":.mac", "what_____time__"},
        {"/tmp/tab\tand\nline.mac", "tab_and_line"},
        {"/tmp/caf\xc3\xa9.mac", "caf\xc3\xa9"},
        {"C:\\\xd0\xbc\xd0\xb0\xd0\xba\xd1\x80\xd0\xbe.mac",
         "\xd0\xbc\xd0\xb0\xd0\xba\xd1\x80\xd0\xbe"},
        {"/tmp/\xe5\xae\x8f.mac", "\xe5\xae\x8f"},
        {"/tmp/\xf0\x9f\x98\x80!.mac", "\xf0\x9f\x98\x80_"},
        // Bytes that are no UTF-8 character: a lone continuation or lead byte,
        // an overlong form, a surrogate, a sequence cut short.
        {"/tmp/caf\xe9.mac", "caf_"},
        {"/tmp/a\x80-\xc3.mac", "a_-_"},
        {"/tmp/\xc0\xaf\xed\xa0\x80x.mac", "_____x"},
        {"..\\..\\up", "up"},
        {"/tmp/...hidden.mac", "hidden"},
        {"/tmp/.mac", "mac"},
        {"/tmp/ spaced name .mac", "_spaced_name_"},
        {"/tmp/", "recording"},
        {"", "recording"},
        {"C:\\", "recording"},
        {"/tmp/..", "recording"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecoveryFileStem(c.target), c.stem) << c.target;
    }
    const std::string longest = RecoveryFileStem("/tmp/" + std::string(300, 'n') + ".mac");
    EXPECT_EQ(longest, std::string(kMaxRecoveryStem, 'n'));
    // Cut between characters: two-byte letters after one ASCII one leave room
    // for a last letter's first byte only, which goes.
    std::string cyrillic = "x";
    for (int i = 0; i < 40; ++i) {
        cyrillic += "\xd0\xbc";
    }
    const std::string cut = RecoveryFileStem("/tmp/" + cyrillic + ".mac");
    EXPECT_EQ(cut.size(), kMaxRecoveryStem - 1);
    EXPECT_EQ(cut, cyrillic.substr(0, kMaxRecoveryStem - 1));
}

// Recording to a name that no file system of the platform takes still keeps the
// recording, in a file whose name it does take.
class RecoveryNameTest : public EngineTest {};

TEST_F(RecoveryNameTest, ARecordingToANameTheSystemRefusesIsKept) {
    const std::string target = (folder_.Path() / "missing" / "a|b?.mac").string();
    ASSERT_EQ(RecordTo(target.c_str(), 0, nullptr), 0);
    system_.Record(Event(kWmKeyDown, 'K'));
    system_.Record(Event(kWmKeyUp, 'K'));
    system_.SetKeyDown(kVkPause, true);
    system_.Record(Event(kWmKeyDown, kVkPause));
    system_.SetKeyDown(kVkPause, false);
    char path[1024] = {};
    EXPECT_EQ(GetLastRecordingOutcome(path, sizeof(path)), OLVANE_RECORDING_RECOVERED);
    const std::filesystem::path recovered = path;
    EXPECT_EQ(recovered.filename().string().rfind("a_b_-", 0), 0u) << recovered;
    EXPECT_EQ(ReadMacro(recovered.string()).size(), 2u);
    std::error_code ignored;
    std::filesystem::remove(recovered, ignored);
}

}  // namespace
}  // namespace olvane::test
