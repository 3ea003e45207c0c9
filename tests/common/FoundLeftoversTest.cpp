// The records of playbacks in the state folder ($XDG_RUNTIME_DIR/olvane), as a
// start finds them: a killed process's record is there to undo, a running
// one's is left to it, a normal end leaves none, and nothing else in the
// folder (a pipe, a folder, a damaged file) stops, hangs or fools the start.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "FileKinds.h"
#include "FoundLeftovers.h"
#include "LeftoverRecord.h"
#include "TempFolder.h"
#include "TestEnvironment.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;
using test::NodeCase;
using test::NodeKind;

// A child process that opens a record, notes what a playback holding the
// letter A and the left button would, and waits to be killed.
class Holder {
public:
    Holder() {
        int ready[2] = {-1, -1};
        if (pipe(ready) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const auto record = LeftoverRecord::Open(":7");
            if (record != nullptr) {
                record->Key(leftovers::HeldKey{38}, true);
                record->Button(1, true);
                record->RepeatOff(38, true);
            }
            const char said = record != nullptr ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = write(ready[1], &said, 1);
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char said = 'n';
        ready_ = read(ready[0], &said, 1) == 1 && said == 'y';
        close(ready[0]);
    }
    ~Holder() { Kill(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool Ready() const { return ready_; }
    std::uint32_t Pid() const { return static_cast<std::uint32_t>(pid_); }
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// The id of a process that has ended and been reaped.
std::uint32_t GonePid() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}

class FoundLeftoversTest : public ::testing::Test {
protected:
    FoundLeftoversTest() { fs::permissions(runtime_.Path(), fs::perms::owner_all); }

    fs::path Folder() const { return runtime_.Path() / "olvane"; }
    std::size_t EntriesInFolder() const {
        std::error_code error;
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(Folder(), error), fs::directory_iterator()));
    }

    test::TempFolder runtime_;
    test::ScopedVariable variable_{"XDG_RUNTIME_DIR", runtime_.Path().string()};
};

TEST_F(FoundLeftoversTest, AKilledProcessLeavesWhatItHeldARunningOneKeepsIt) {
    Holder holder;
    ASSERT_TRUE(holder.Ready());
    FoundLeftovers found = FindLeftovers();
    EXPECT_EQ(found.folder, Folder().string());
    EXPECT_TRUE(found.ended.empty());
    ASSERT_EQ(found.running.size(), 1u);
    EXPECT_EQ(found.running[0].process.pid, holder.Pid());

    holder.Kill();
    found = FindLeftovers();
    EXPECT_TRUE(found.running.empty());
    ASSERT_EQ(found.ended.size(), 1u);
    const leftovers::Leftovers& left = found.ended[0];
    EXPECT_EQ(left.place, ":7");
    EXPECT_EQ(left.keys, (std::vector<leftovers::HeldKey>{{38}}));
    EXPECT_EQ(left.buttons, 1u);
    EXPECT_TRUE(left.repeatOff[38]);

    ForgetLeftovers(left);
    found = FindLeftovers();
    EXPECT_TRUE(found.ended.empty());
    EXPECT_EQ(EntriesInFolder(), 0u);
}

TEST_F(FoundLeftoversTest, ANormalEndLeavesNoRecord) {
    {
        const auto record = LeftoverRecord::Open(":1");
        ASSERT_NE(record, nullptr);
        record->Key(leftovers::HeldKey{50}, true);
        EXPECT_EQ(EntriesInFolder(), 1u);
        // This process's own record is never taken for a killed one's.
        EXPECT_EQ(FindLeftovers().running.size(), 1u);
        record->Key(leftovers::HeldKey{50}, false);
    }
    EXPECT_EQ(EntriesInFolder(), 0u);
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A process id that names a later process than the record's is no owner.
TEST_F(FoundLeftoversTest, AProcessIdGivenToAnotherProcessIsNoOwner) {
    const auto record = LeftoverRecord::Open(":1");
    ASSERT_NE(record, nullptr);
    const leftovers::ProcessIdentity parent{static_cast<std::uint32_t>(getppid()), 1};
    unsigned char bytes[leftovers::kRecordSize];
    leftovers::Begin(bytes, parent, ":1");
    test::WriteWholeFile(Folder() / leftovers::RecordName(parent),
                         std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    const FoundLeftovers found = FindLeftovers();
    ASSERT_EQ(found.ended.size(), 1u);
    EXPECT_EQ(found.ended[0].process, parent);
}

TEST_F(FoundLeftoversTest, ARecordMadeHalfwayByAKilledProcessIsRemoved) {
    ASSERT_NE(LeftoverRecord::Open(":1"), nullptr);  // makes the folder
    const leftovers::ProcessIdentity gone{GonePid(), 0};
    const leftovers::ProcessIdentity living{static_cast<std::uint32_t>(getppid()), 0};
    test::WriteWholeFile(Folder() / leftovers::PendingName(gone), "");
    test::WriteWholeFile(Folder() / leftovers::PendingName(living), "");
    test::WriteWholeFile(Folder() / "notes.txt", "not ours");
    const FoundLeftovers found = FindLeftovers();
    EXPECT_EQ(found.unreadable, 0u);
    EXPECT_FALSE(fs::exists(Folder() / leftovers::PendingName(gone)));
    EXPECT_TRUE(fs::exists(Folder() / leftovers::PendingName(living)));
    EXPECT_TRUE(fs::exists(Folder() / "notes.txt"));
}

class UnreadableEntry : public FoundLeftoversTest,
                        public ::testing::WithParamInterface<NodeCase> {};

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableEntry, ::testing::ValuesIn(test::AllNodeKinds()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Named as a killed process's record, but a pipe, a folder, a device, a link
// or a damaged file: counted, never opened to wait on, and left as it is
// unless it is a file of the killed process's own that reads as no record.
TEST_P(UnreadableEntry, IsCountedAndNothingIsTakenFromIt) {
    ASSERT_NE(LeftoverRecord::Open(":1"), nullptr);
    const fs::path entry = Folder() / leftovers::RecordName({GonePid(), 0});
    std::string whyNot;
    if (!test::MakeNode(entry, GetParam().kind, "too short to be a record", whyNot)) {
        GTEST_SKIP() << whyNot;
    }
    const std::string before = test::DescribeNode(entry);
    const FoundLeftovers found = FindLeftovers();
    EXPECT_EQ(found.unreadable, 1u);
    EXPECT_TRUE(found.ended.empty());
    EXPECT_TRUE(found.running.empty());
    if (GetParam().kind == NodeKind::Regular) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
    } else {
        EXPECT_EQ(test::DescribeNode(entry), before);
    }
}

struct FolderCase {
    const char* name;
    // What is at $XDG_RUNTIME_DIR/olvane before the start; empty when nothing.
    void (*make)(const fs::path& folder);
    bool problem;  // whether the start says what is wrong with it
};

void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

const FolderCase kFolderCases[] = {
    {"Missing", nullptr, false},
    {"OpenToOthers",
     [](const fs::path& folder) {
         fs::create_directory(folder);
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
     },
     true},
    {"AFile", [](const fs::path& folder) { test::WriteWholeFile(folder, "x"); }, true},
    {"ALinkToAFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder.parent_path() / "elsewhere");
         fs::permissions(folder.parent_path() / "elsewhere", fs::perms::owner_all);
         fs::create_directory_symlink(folder.parent_path() / "elsewhere", folder);
     },
     true},
};

class StateFolderPlace : public FoundLeftoversTest,
                         public ::testing::WithParamInterface<FolderCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, StateFolderPlace, ::testing::ValuesIn(kFolderCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A folder that is not the user's own private one is never used: a record
// there could be anybody's.
TEST_P(StateFolderPlace, OnlyAPrivateFolderOfTheUsersOwnIsUsed) {
    if (GetParam().make != nullptr) {
        GetParam().make(Folder());
    }
    const FoundLeftovers found = FindLeftovers();
    EXPECT_EQ(found.problem.empty(), !GetParam().problem) << found.problem;
    EXPECT_TRUE(found.folder.empty());
    const bool usable = LeftoverRecord::Open(":1") != nullptr;
    EXPECT_EQ(usable, !GetParam().problem);
}

TEST(StateFolderWithoutRuntimeDir, NothingIsKeptAndNothingIsWrong) {
    for (const char* value : {"", "relative/path"}) {
        const test::ScopedVariable variable("XDG_RUNTIME_DIR", std::string(value));
        EXPECT_EQ(LeftoverRecord::Open(":1"), nullptr);
        const FoundLeftovers found = FindLeftovers();
        EXPECT_TRUE(found.folder.empty());
        EXPECT_TRUE(found.problem.empty());
    }
    const test::ScopedVariable unset("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(LeftoverRecord::Open(":1"), nullptr);
}

}  // namespace
}  // namespace olvane
