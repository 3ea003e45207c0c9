#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationControl.h"
#include "FileKinds.h"
#include "OptionsStore.h"
#include "TemporaryName.h"
#include "TestEnvironment.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Everything a load yields, so one comparison covers every field.
struct Settings {
    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
};

bool operator==(const Settings& a, const Settings& b) {
    return a.ignoreMouse == b.ignoreMouse &&
           a.playback.atRecordedSpeed == b.playback.atRecordedSpeed &&
           a.playback.addToRecordedTime == b.playback.addToRecordedTime &&
           a.playback.intervalMs == b.playback.intervalMs &&
           a.playback.repeatCount == b.playback.repeatCount &&
           a.ui.recordHotkey.modifiers == b.ui.recordHotkey.modifiers &&
           a.ui.recordHotkey.virtualKey == b.ui.recordHotkey.virtualKey &&
           a.ui.playbackHotkey.modifiers == b.ui.playbackHotkey.modifiers &&
           a.ui.playbackHotkey.virtualKey == b.ui.playbackHotkey.virtualKey &&
           a.ui.lastFile == b.ui.lastFile && a.ui.closeAfterPlayback == b.ui.closeAfterPlayback;
}

void PrintTo(const Settings& s, std::ostream* out) {
    *out << "{ignoreMouse " << s.ignoreMouse << ", atRecordedSpeed " << s.playback.atRecordedSpeed
         << ", addToRecordedTime " << s.playback.addToRecordedTime << ", intervalMs "
         << s.playback.intervalMs << ", repeatCount " << s.playback.repeatCount << ", record "
         << s.ui.recordHotkey.modifiers << "+" << s.ui.recordHotkey.virtualKey << ", playback "
         << s.ui.playbackHotkey.modifiers << "+" << s.ui.playbackHotkey.virtualKey
         << ", lastFile \"" << s.ui.lastFile << "\", closeAfterPlayback " << s.ui.closeAfterPlayback
         << "}";
}

const std::string kDefaultBytes = "0\r\n0\r\n1\r\n0\r\n0\r\n115\r\n6\r\n116\r\n6\r\n\r\n0";

// Every field away from its default, so a field that is not read shows.
Settings Unusual() {
    Settings s;
    s.ignoreMouse = true;
    s.playback = {false, true, static_cast<std::uint32_t>(-50), 7};
    s.ui.recordHotkey = {kModAlt, 120};
    s.ui.playbackHotkey = {kModAlt | kModShift, 65535};
    s.ui.lastFile = "  my macros/two  blanks.mac ";
    s.ui.closeAfterPlayback = true;
    return s;
}

const std::string kUnusualBytes =
    "1\r\n1\r\n0\r\n7\r\n4294967246\r\n120\r\n1\r\n65535\r\n5\r\n  my macros/two  blanks.mac \r\n1";

class OptionsStoreTest : public ::testing::Test {
protected:
    fs::path Folder() const { return temp_.path() / "config" / "Olvane"; }
    fs::path File() const { return Folder() / "Options"; }

    void WriteOptionsFile(const std::string& bytes) {
        fs::create_directories(Folder());
        WriteWholeFile(File(), bytes);
    }

    static Settings Load() {
        Settings s;
        // Start from garbage, so a load that skips a default shows.
        s.ignoreMouse = true;
        s.playback = {false, true, 1, 1};
        s.ui = {{1, 1}, {1, 1}, "stale", true};
        LoadOptions(s.ignoreMouse, s.playback, s.ui);
        return s;
    }

    static void Save(const Settings& s) { SaveOptions(s.ignoreMouse, s.playback, s.ui); }

    test::TemporaryFolder temp_;
    test::ScopedVariable xdg_{"XDG_CONFIG_HOME", (temp_.path() / "config").string()};
    test::ScopedVariable home_{"HOME", (temp_.path() / "home").string()};
};

TEST_F(OptionsStoreTest, PathLiesInTheProgramsFolderWhichIsCreated) {
    EXPECT_EQ(GetOptionsFilePath(), File().string());
    EXPECT_TRUE(fs::is_directory(Folder()));
}

TEST_F(OptionsStoreTest, FolderThatHasGoneIsMadeAgainBySave) {
    Save(Settings{});
    fs::remove_all(Folder());
    Save(Unusual());
    EXPECT_EQ(ReadWholeFile(File()), kUnusualBytes);
}

TEST_F(OptionsStoreTest, MissingFileLoadsTheDefaults) {
    EXPECT_EQ(Load(), Settings{});
    const Settings loaded = Load();
    EXPECT_FALSE(loaded.ignoreMouse);
    EXPECT_TRUE(loaded.playback.atRecordedSpeed);
    EXPECT_FALSE(loaded.playback.addToRecordedTime);
    EXPECT_EQ(loaded.playback.intervalMs, 0u);
    EXPECT_EQ(loaded.playback.repeatCount, 0u);
    EXPECT_EQ(loaded.ui.lastFile, "");
    EXPECT_FALSE(loaded.ui.closeAfterPlayback);
    EXPECT_EQ(loaded.ui.recordHotkey.modifiers, 6);
    EXPECT_EQ(loaded.ui.recordHotkey.virtualKey, 115);
    EXPECT_EQ(loaded.ui.playbackHotkey.modifiers, 6);
    EXPECT_EQ(loaded.ui.playbackHotkey.virtualKey, 116);
}

TEST_F(OptionsStoreTest, DefaultsAreSavedAsTheThirtyFourBytes) {
    Save(Settings{});
    const std::string bytes = ReadWholeFile(File());
    EXPECT_EQ(bytes.size(), 34u);
    EXPECT_EQ(bytes, kDefaultBytes);
}

TEST_F(OptionsStoreTest, SaveWritesTheFileOrderAndLoadGivesEveryFieldBack) {
    Save(Unusual());
    EXPECT_EQ(ReadWholeFile(File()), kUnusualBytes);
    EXPECT_EQ(Load(), Unusual());
}

TEST_F(OptionsStoreTest, SaveReplacesALongerFileWhole) {
    WriteOptionsFile(kUnusualBytes + "\r\nsome more lines\r\n");
    Save(Settings{});
    EXPECT_EQ(ReadWholeFile(File()), kDefaultBytes);
    // Nothing but the file is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(OptionsStoreTest, LineBreakInTheFileNameCannotPushTheLastValueOut) {
    Settings s = Unusual();
    s.ui.lastFile = "first\nsecond";
    Save(s);
    Settings expected = Unusual();
    expected.ui.lastFile = "first";
    EXPECT_EQ(Load(), expected);
}

struct LoadCase {
    const char* name;
    std::string bytes;
    Settings expected;
};

// Test logs name the case, not its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

Settings With(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
}

const std::string kNineValues = "1\r\n1\r\n0\r\n7\r\n4294967246\r\n120\r\n1\r\n65535\r\n5";

Settings NineValues() {
    Settings s = Unusual();
    s.ui.lastFile.clear();
    s.ui.closeAfterPlayback = false;
    return s;
}

std::vector<LoadCase> LoadCases() {
    return {
        {"EmptyFile", "", Settings{}},
        {"OnlyWhiteSpace", " \r\n\t\r\n", Settings{}},
        {"TwoOnLineOneStopsAtTheFirstValue",
         "2\r\n1\r\n0\r\n7\r\n40\r\n120\r\n1\r\n99\r\n5\r\nx\r\n1", Settings{}},
        {"MinusOneIsNoBool", "-1\r\n1\r\n0\r\n7", Settings{}},
        {"SignedZeroAndOneAreBools", "+1\r\n+1\r\n-0\r\n", With([](Settings& s) {
             s.ignoreMouse = true;
             s.playback.addToRecordedTime = true;
             s.playback.atRecordedSpeed = false;
         })},
        {"TooLargeModifiersKeepTheFilesKeyAndDefaultTheRest",
         "1\r\n1\r\n0\r\n3\r\n40\r\n120\r\n65536\r\n99\r\n5\r\nname\r\n1", With([](Settings& s) {
             s.ignoreMouse = true;
             s.playback = {false, true, 40, 3};
             s.ui.recordHotkey.virtualKey = 120;
         })},
        {"TextAfterTheNinthValueIsDropped", kNineValues + " and words\r\nname.mac\r\n1",
         With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
             s.ui.closeAfterPlayback = true;
         })},
        {"AllNineOnOneLine", "1 1 0 7 4294967246 120 1 65535 5\r\nname.mac\r\n1",
         With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
             s.ui.closeAfterPlayback = true;
         })},
        {"BlankLinesAndTabsAmongTheFirstNine",
         "\r\n 1\t\r\n\r\n1\r\n0\r\n7\r\n4294967246\r\n120\r\n1\r\n65535\r\n5\r\nname.mac\r\n1",
         With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
             s.ui.closeAfterPlayback = true;
         })},
        {"MissingLineElevenAfterItsLineEnd", kNineValues + "\r\nname.mac\r\n",
         With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
         })},
        {"MissingLineElevenWithoutLineEnd", kNineValues + "\r\nname.mac", With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
         })},
        {"FileEndsAfterTheNinthValue", kNineValues, NineValues()},
        {"LoneLineFeeds", "1\n1\n0\n7\n4294967246\n120\n1\n65535\n5\nname.mac\n1",
         With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
             s.ui.closeAfterPlayback = true;
         })},
        {"LineTenEndingInLineFeedOnly", kNineValues + "\r\nname.mac\n1", With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "name.mac";
             s.ui.closeAfterPlayback = true;
         })},
        {"CarriageReturnNotBeforeLineFeedStaysInTheName", kNineValues + "\r\na\rb\r\r\n1",
         With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "a\rb\r";
             s.ui.closeAfterPlayback = true;
         })},
        {"EmptyLineTen", kNineValues + "\r\n\r\n1", With([](Settings& s) {
             s = NineValues();
             s.ui.closeAfterPlayback = true;
         })},
        {"WhiteSpaceBeforeLineEleven", kNineValues + "\r\nn\r\n\r\n \t1", With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "n";
             s.ui.closeAfterPlayback = true;
         })},
        {"TwoOnLineElevenIsNoBool", kNineValues + "\r\nn\r\n2", With([](Settings& s) {
             s = NineValues();
             s.ui.lastFile = "n";
         })},
        {"ThirtyTwoBitLimits", "0\r\n0\r\n1\r\n4294967295\r\n4294967296\r\n1\r\n1\r\n1\r\n1\r\n",
         With([](Settings& s) { s.playback.repeatCount = 4294967295u; })},
        {"MinusSignWrapsBothWidths", "0\r\n0\r\n1\r\n-1\r\n-50\r\n-1\r\n-65535\r\n-65536\r\n",
         With([](Settings& s) {
             s.playback.repeatCount = 4294967295u;
             s.playback.intervalMs = 4294967246u;
             s.ui.recordHotkey = {1, 65535};
         })},
        {"LeadingZerosAndPlusSign", "0\r\n0\r\n1\r\n+0012\r\n0\r\n",
         With([](Settings& s) { s.playback.repeatCount = 12; })},
        {"SignWithoutDigitsFails", "0\r\n0\r\n1\r\n5\r\n-\r\n",
         With([](Settings& s) { s.playback.repeatCount = 5; })},
        {"NumberEndsAtALetterAndTheLetterFailsTheNextValue", "0\r\n0\r\n1\r\n12abc\r\n40\r\n",
         With([](Settings& s) { s.playback.repeatCount = 12; })},
        {"HugeNumberFails", "0\r\n0\r\n1\r\n99999999999999999999999\r\n", Settings{}},
    };
}

class OptionsLoadTest : public OptionsStoreTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(OptionsLoadTest, LoadsWhatTheFileSupplies) {
    WriteOptionsFile(GetParam().bytes);
    EXPECT_EQ(Load(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, OptionsLoadTest, ::testing::ValuesIn(LoadCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// A regular file where the program's folder should be: the path still points
// into it, loads give the defaults and saves store nothing, all quietly.
TEST_F(OptionsStoreTest, UnusableFolderGivesDefaultsAndStoresNothing) {
    fs::create_directories(Folder().parent_path());
    WriteWholeFile(Folder(), "not a folder");
    EXPECT_EQ(GetOptionsFilePath(), File().string());
    EXPECT_EQ(Load(), Settings{});
    Save(Unusual());
    EXPECT_EQ(ReadWholeFile(Folder()), "not a folder");
    EXPECT_EQ(Load(), Settings{});
}

// Where the file should be there is a folder: nothing can replace it, and a
// load reads nothing from it.
TEST_F(OptionsStoreTest, FolderInPlaceOfTheFileIsLeftAlone) {
    fs::create_directories(File() / "inside");
    Save(Unusual());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_EQ(Load(), Settings{});
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

// A save whose writing fails part-way must leave the old file as it was. The
// file-size limit makes the write fail even for root, whom permissions do not
// stop; a save that truncated the file first would leave a stump of 10 bytes.
TEST_F(OptionsStoreTest, SaveThatCannotWriteLeavesTheOldFileIntact) {
    WriteOptionsFile(kUnusualBytes);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Save(Settings{});
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadWholeFile(File()), kUnusualBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
    EXPECT_EQ(Load(), Unusual());
}

// The Options file is read before any window shows and written when the main
// window closes: whatever stands in its place, neither may wait on it, and only
// a regular file (or the one a link leads to) is read or replaced.
TEST_F(OptionsStoreTest, OnlyARegularOptionsFileIsReadOrReplaced) {
    for (const test::NodeCase& c : test::AllNodeKinds()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        std::string whyNot;
        if (!test::MakeNode(File(), c.kind, kUnusualBytes, whyNot)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << whyNot << "\n";
            continue;
        }
        const bool regular =
            c.kind == test::NodeKind::Regular || c.kind == test::NodeKind::LinkToRegular;
        const fs::path target = Folder() / ("target-of-" + File().filename().string());
        const std::string before = test::DescribeNode(File());
        {
            test::PipeUnblocker unblocker(target);
            test::PipeUnblocker direct(File());
            EXPECT_EQ(Load(), regular ? Unusual() : Settings{});
            Settings changed = Unusual();
            changed.ui.lastFile = "saved.mac";
            Save(changed);
            EXPECT_FALSE(unblocker.Released() || direct.Released()) << "waited on a pipe";
        }
        EXPECT_EQ(test::DescribeNode(File()), before);
        if (regular) {
            EXPECT_EQ(Load().ui.lastFile, "saved.mac");
        }
    }
}

// A folder that takes no new file (here: every temporary name of this process
// taken by a folder, which stops root too) must not lose the settings when the
// file itself can be written: it is rewritten in place.
TEST_F(OptionsStoreTest, SaveWhereNoTemporaryFileCanBeMadeRewritesTheFile) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
            fs::create_directory(Folder() /
                                 TemporaryName(static_cast<std::uint32_t>(::getpid()), attempt));
        }
        if (existing) {
            WriteOptionsFile(kDefaultBytes + "trailing bytes that must go");
        }
        Save(Unusual());
        EXPECT_EQ(ReadWholeFile(File()), kUnusualBytes);
        EXPECT_EQ(Load(), Unusual());
    }
}

// The store reports nothing, and the main window saves while it closes: memory
// that cannot be had on the way is one more failed load or save, never an
// exception for the caller.
TEST_F(OptionsStoreTest, NoMemoryOnTheWayFailsQuietly) {
    Save(Unusual());
    const auto withoutMemory = [](const auto& operation) {
        bool threw = false;
        try {
            test::FailAllocation(1, SIZE_MAX);
            operation();
        } catch (...) {
            threw = true;
        }
        test::CancelAllocationFailure();
        return threw;
    };

    EXPECT_FALSE(withoutMemory([] { Save(Settings{}); }));
    EXPECT_TRUE(test::AllocationFailed());
    EXPECT_EQ(ReadWholeFile(File()), kUnusualBytes);

    Settings loaded = Unusual();
    EXPECT_FALSE(withoutMemory([&] { loaded = Load(); }));
    EXPECT_TRUE(test::AllocationFailed());
    EXPECT_EQ(loaded, Settings{});
}

}  // namespace
}  // namespace olvane
