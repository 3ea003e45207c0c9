// The macro file, byte by byte: the reader and writer inside the library and
// the two exports that hand them to callers.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#if defined(__unix__)
#include "FileKinds.h"
#endif
#include "MacroFile.h"
#include "OlvaneLib.h"
#include "TempFolder.h"
#include "TemporaryName.h"

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#endif

#if defined(__unix__)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace olvane::test {
namespace {

namespace fs = std::filesystem;

const std::vector<unsigned char> kSignature = {0x53, 0x41, 0x44, 0x48, 0x55, 0x00};

// Record i of a generated macro: every field different, and different per record.
EVENTMSG Numbered(std::uint32_t i) {
    return Event(0x0100 + (i % 0x200), 0x11110000u + i, 0x22220000u + i, i * 7u, 0xA0000000u | i);
}

void AppendLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// A macro file built by hand, so the reader is checked against the format and
// not against the writer.
std::vector<unsigned char> MacroBytes(std::uint32_t records, std::size_t trailing) {
    std::vector<unsigned char> bytes = kSignature;
    for (std::uint32_t i = 0; i < records; ++i) {
        const EVENTMSG e = Numbered(i);
        for (std::uint32_t field : {e.message, e.paramL, e.paramH, e.time, e.hwnd}) {
            AppendLittleEndian(bytes, field);
        }
    }
    for (std::size_t i = 0; i < trailing; ++i) {
        bytes.push_back(static_cast<unsigned char>(0xEE));
    }
    return bytes;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class MacroFileTest : public ::testing::Test {
protected:
    TempFolder folder_;
    std::string path_ = folder_.File("macro.mac");
};

TEST_F(MacroFileTest, WritesSignatureThenLittleEndianFieldsInOrder) {
    const std::vector<EVENTMSG> events = {
        Event(0x0100, 0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D),
        Event(0xFFFFFFFF, 0, 1, 0x80000000, 0x7F)};
    ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 2), 0);

    const std::vector<unsigned char> expected = {
        0x53, 0x41, 0x44, 0x48, 0x55, 0x00,                          // "SADHU" and its zero
        0x00, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,  // record 0
        0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,  //
        0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,  // record 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x00,  //
    };
    EXPECT_EQ(FileBytes(path_), expected);
}

TEST_F(MacroFileTest, ZeroRecordsWriteTheSignatureAlone) {
    ASSERT_EQ(WriteMacroFile(path_.c_str(), nullptr, 0), 0);
    EXPECT_EQ(FileBytes(path_), kSignature);
}

struct ReadCase {
    std::uint32_t records;
    std::size_t trailing;
};

class MacroFileReadTest : public MacroFileTest, public ::testing::WithParamInterface<ReadCase> {};

// The reader takes blocks of records at a time; the sizes around a block of
// 4096 records check that no record is lost or invented at its edges.
INSTANTIATE_TEST_SUITE_P(Sizes, MacroFileReadTest,
                         ::testing::Values(ReadCase{0, 0}, ReadCase{0, 1}, ReadCase{0, 19},
                                           ReadCase{1, 0}, ReadCase{1, 19}, ReadCase{3, 7},
                                           ReadCase{4095, 0}, ReadCase{4096, 0}, ReadCase{4096, 19},
                                           ReadCase{4097, 1}, ReadCase{8193, 5}));

TEST_P(MacroFileReadTest, ReadsEveryWholeRecordAndIgnoresATrailingPart) {
    const ReadCase c = GetParam();
    const std::vector<unsigned char> bytes = MacroBytes(c.records, c.trailing);
    WriteBytes(path_, bytes);

    std::vector<EVENTMSG> events;
    ASSERT_EQ(ReadEventsFromFile(path_.c_str(), events), 0);
    ASSERT_EQ(events.size(), c.records);
    for (std::uint32_t i = 0; i < c.records; ++i) {
        ASSERT_EQ(events[i], Numbered(i)) << "record " << i;
    }

    OlvaneEventMsg* array = nullptr;
    std::int32_t count = -5;
    ASSERT_EQ(ReadMacroFile(path_.c_str(), &array, &count), 0);
    ASSERT_NE(array, nullptr);  // an empty macro gives a zero-length array, not null
    ASSERT_EQ(count, static_cast<std::int32_t>(c.records));
    if (c.records > 0) {
        // The last record is the last complete 20 bytes of the file.
        const std::size_t last = bytes.size() - c.trailing - 20;
        OlvaneEventMsg fromBytes{};
        std::memcpy(&fromBytes, bytes.data() + last, 20);
        EXPECT_EQ(array[count - 1], fromBytes);
        EXPECT_EQ(array[0], Numbered(0));
    }
    delete[] array;
}

struct RejectCase {
    const char* name;
    std::vector<unsigned char> bytes;
};

class MacroFileRejectTest : public MacroFileTest,
                            public ::testing::WithParamInterface<RejectCase> {};

INSTANTIATE_TEST_SUITE_P(
    Contents, MacroFileRejectTest,
    ::testing::Values(RejectCase{"Empty", {}}, RejectCase{"FiveLetters", {'S', 'A', 'D', 'H', 'U'}},
                      RejectCase{"SixthByteOne", {'S', 'A', 'D', 'H', 'U', 1}},
                      RejectCase{"SixthByteLetter", {'S', 'A', 'D', 'H', 'U', 'X', 0, 0}},
                      RejectCase{"LowerCase", {'s', 'a', 'd', 'h', 'u', 0}},
                      RejectCase{"OtherLetterWithRecord",
                                 {'S', 'A', 'D', 'H', 'V', 0, 0, 1, 0, 0, 0, 0, 0,
                                  0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0}},
                      RejectCase{"ShiftedByOne", {0, 'S', 'A', 'D', 'H', 'U', 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(MacroFileRejectTest, IsNoMacroAndLeavesEverythingAsItWas) {
    WriteBytes(path_, GetParam().bytes);

    std::vector<EVENTMSG> events = {Numbered(1)};
    EXPECT_EQ(ReadEventsFromFile(path_.c_str(), events), -1);
    EXPECT_EQ(events, std::vector<EVENTMSG>{Numbered(1)});

    auto* sentinel = reinterpret_cast<OlvaneEventMsg*>(0x1234);
    OlvaneEventMsg* array = sentinel;
    std::int32_t count = 77;
    EXPECT_EQ(ReadMacroFile(path_.c_str(), &array, &count), -1);
    EXPECT_EQ(array, sentinel);
    EXPECT_EQ(count, 77);
}

TEST_F(MacroFileTest, MissingFileFolderAndNullNameAreNoMacro) {
    std::vector<EVENTMSG> events;
    EXPECT_EQ(ReadEventsFromFile(folder_.File("absent.mac").c_str(), events), -1);
    EXPECT_EQ(ReadEventsFromFile(folder_.Path().string().c_str(), events), -1);
    EXPECT_EQ(ReadEventsFromFile(nullptr, events), -1);
    EXPECT_TRUE(events.empty());
    OlvaneEventMsg* array = nullptr;
    std::int32_t count = 3;
    EXPECT_EQ(ReadMacroFile(folder_.File("absent.mac").c_str(), &array, &count), -1);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(count, 3);
}

TEST_F(MacroFileTest, ReadAppendsAfterWhatTheListHolds) {
    WriteBytes(path_, MacroBytes(2, 0));
    std::vector<EVENTMSG> events = {Numbered(9)};
    ASSERT_EQ(ReadEventsFromFile(path_.c_str(), events), 0);
    EXPECT_EQ(events, (std::vector<EVENTMSG>{Numbered(9), Numbered(0), Numbered(1)}));
}

TEST_F(MacroFileTest, RoundTripKeepsEveryField) {
    std::vector<EVENTMSG> events;
    for (std::uint32_t i = 0; i < 50; ++i) {
        events.push_back(Event(i * 0x01010101u, ~i, i << 16, 0xFFFFFFFFu - i, i * 0x9E3779B9u));
    }
    ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 50), 0);
    OlvaneEventMsg* array = nullptr;
    std::int32_t count = 0;
    ASSERT_EQ(ReadMacroFile(path_.c_str(), &array, &count), 0);
    ASSERT_EQ(count, 50);
    EXPECT_EQ(std::vector<EVENTMSG>(array, array + count), events);
    delete[] array;
}

TEST_F(MacroFileTest, OverwritingALongerFileLeavesExactlyTheNewMacro) {
    WriteBytes(path_, std::vector<unsigned char>(1000, 0xAB));
    const std::vector<EVENTMSG> events = {Numbered(0), Numbered(1), Numbered(2)};
    ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 3), 0);
    EXPECT_EQ(fs::file_size(path_), 6u + 20u * 3u);
    EXPECT_EQ(FileBytes(path_), MacroBytes(3, 0));
    // Nothing is left beside it.
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"macro.mac"});
}

// A name near the longest a folder allows leaves no room for a suffix: the
// temporary file beside it must not be named after it.
TEST_F(MacroFileTest, NameOfTheLongestLengthCanBeWritten) {
    const std::string name = std::string(251, 'm') + ".mac";
    const std::string target = folder_.File(name);
    const std::vector<EVENTMSG> events = {Numbered(0)};
    ASSERT_EQ(WriteMacroFile(target.c_str(), events.data(), 1), 0);
    EXPECT_EQ(FileBytes(target), MacroBytes(1, 0));
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{name});
}

TEST_F(MacroFileTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    const fs::path missing = folder_.Path() / "missing";
    const std::string target = (missing / "inner" / "macro.mac").string();
    const std::vector<EVENTMSG> events = {Numbered(0)};
    EXPECT_NE(WriteMacroFile(target.c_str(), events.data(), 1), 0);
    EXPECT_NE(WriteEventsToFile(target.c_str(), events.data(), 1), 0u);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(FolderEntries(folder_.Path()).empty());
}

TEST_F(MacroFileTest, WriteOverAFolderFailsAndLeavesIt) {
    fs::create_directory(path_);
    const std::vector<EVENTMSG> events = {Numbered(0)};
    EXPECT_NE(WriteMacroFile(path_.c_str(), events.data(), 1), 0);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"macro.mac"});
}

TEST_F(MacroFileTest, BadArgumentsAreRefusedWithoutTouchingTheDisk) {
    EXPECT_NE(WriteMacroFile(nullptr, nullptr, 0), 0);
    EXPECT_NE(WriteMacroFile(path_.c_str(), nullptr, 3), 0);
    EXPECT_FALSE(fs::exists(path_));
}

// WriteMacroFile's failures are the platform's own codes, so a caller reads
// them with the platform's own lookup: GetLastError values on Windows, errno
// values elsewhere (5 is "access denied" on one and "I/O error" on the other).
TEST_F(MacroFileTest, WriteFailuresAreThePlatformsOwnCodes) {
#if defined(_WIN32)
    constexpr std::int32_t kInvalid = ERROR_INVALID_PARAMETER;
    constexpr std::int32_t kNoFolder = ERROR_PATH_NOT_FOUND;
#else
    constexpr std::int32_t kInvalid = EINVAL;
    constexpr std::int32_t kNoFolder = ENOENT;
#endif
    const std::string inMissingFolder = (folder_.Path() / "missing" / "macro.mac").string();
    const EVENTMSG one = Numbered(0);
    EXPECT_EQ(WriteMacroFile(nullptr, &one, 1), kInvalid);
    EXPECT_EQ(WriteMacroFile("", &one, 1), kInvalid);
    EXPECT_EQ(WriteMacroFile(path_.c_str(), nullptr, 1), kInvalid);
    EXPECT_EQ(WriteMacroFile(inMissingFolder.c_str(), &one, 1), kNoFolder);
}

std::uint32_t OwnProcessId() {
#if defined(_WIN32)
    return static_cast<std::uint32_t>(_getpid());
#else
    return static_cast<std::uint32_t>(::getpid());
#endif
}

// A save cut short by a kill leaves its temporary file beside the target; the
// next save there removes those whose writer is gone or that have not been
// touched for over a minute, and nothing else.
TEST_F(MacroFileTest, ASaveRemovesTemporaryFilesThatSavesCutShortLeftBehind) {
    // No process has this id: above every Linux pid_max, and no Windows id is that high.
    constexpr std::uint32_t kGone = 2147483644u;
    const std::uint32_t self = OwnProcessId();
    const struct {
        std::string name;
        bool folder;
        int minutesOld;
        bool kept;
    } entries[] = {
        {TemporaryName(kGone, 0), false, 0, false},  // its writer is gone
        {TemporaryName(self, 50), false, 0, true},   // being written by a live process
        {TemporaryName(self, 51), false, 2, false},  // untouched for two minutes
        {TemporaryName(kGone, 1), true, 0, true},    // a folder is no file of ours
        {".olvane-notes.tmp", false, 2, true},       // not our pattern
        {"macro.mac.tmp", false, 2, true},
    };
    for (const auto& entry : entries) {
        const fs::path at = folder_.Path() / entry.name;
        if (entry.folder) {
            fs::create_directory(at);  // of any age
            continue;
        }
        WriteBytes(at.string(), {1, 2, 3});
        fs::last_write_time(
            at, fs::file_time_type::clock::now() - std::chrono::minutes(entry.minutesOld));
    }
    const std::vector<EVENTMSG> events = {Numbered(0)};
    ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 1), 0);
    EXPECT_EQ(FileBytes(path_), MacroBytes(1, 0));
    for (const auto& entry : entries) {
        EXPECT_EQ(fs::exists(folder_.Path() / entry.name), entry.kept) << entry.name;
    }
}

// Where no temporary file can be made beside the target (here every name this
// process would take is a folder, which stops root as well as anyone), the
// target is rewritten in place rather than the save failing.
TEST_F(MacroFileTest, WhereNoTemporaryFileCanBeMadeTheFileIsRewrittenInPlace) {
    for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        fs::create_directory(folder_.Path() / TemporaryName(OwnProcessId(), attempt));
    }
    const std::vector<EVENTMSG> events = {Numbered(0), Numbered(1)};
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over a longer file" : "a new file");
        if (existing) {
            WriteBytes(path_, std::vector<unsigned char>(500, 0xAB));
        }
        ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 2), 0);
        EXPECT_EQ(FileBytes(path_), MacroBytes(2, 0));
        fs::remove(path_);
    }
}

#if defined(_WIN32)
// Another program holds the file open without letting it be deleted or renamed
// over, but lets it be written: the save writes it in place.
TEST_F(MacroFileTest, AFileHeldOpenWithoutDeleteSharingIsRewrittenInPlace) {
    WriteBytes(path_, MacroBytes(5, 0));
    const HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::vector<EVENTMSG> events = {Numbered(0), Numbered(1)};
    const std::int32_t result = WriteMacroFile(path_.c_str(), events.data(), 2);
    CloseHandle(held);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(FileBytes(path_), MacroBytes(2, 0));
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"macro.mac"});
}
#endif

#if defined(__unix__)
// A write that fails part-way (here: the file-size limit of the process, as a
// full disk would) must leave the old macro whole and no temporary file behind.
TEST_F(MacroFileTest, FailedWriteLeavesTheExistingFileUntouched) {
    const std::vector<unsigned char> before = MacroBytes(2, 0);
    WriteBytes(path_, before);

    std::vector<EVENTMSG> events;
    for (std::uint32_t i = 0; i < 100; ++i) {
        events.push_back(Numbered(i));
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::int32_t result = WriteMacroFile(path_.c_str(), events.data(), 100);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(result, 0);
    EXPECT_EQ(FileBytes(path_), before);
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"macro.mac"});
}

// What a typed name can stand for. Only a regular file (or a link to one) is
// read or replaced; a pipe is never waited on (it would hold the caller until
// someone writes into it) and a device node is never replaced by a plain file.
// The readers find no macro file in anything else; the writer gives the
// system's own code: EISDIR for a folder, and for a pipe or a device ENXIO,
// which opening a pipe without a reader gives.
struct KindCase {
    NodeKind kind;
    std::int32_t read;     // ReadMacroFile's and ReadEventsFromFile's result
    std::int32_t replace;  // WriteMacroFile's
};

std::string KindName(NodeKind kind) {
    for (const NodeCase& c : AllNodeKinds()) {
        if (c.kind == kind) {
            return c.name;
        }
    }
    return "Unknown";
}

class MacroFileKindTest : public MacroFileTest, public ::testing::WithParamInterface<KindCase> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, MacroFileKindTest,
    ::testing::Values(KindCase{NodeKind::Regular, 0, 0},
                      KindCase{NodeKind::Folder, OLVANE_NOT_A_MACRO_FILE, EISDIR},
                      KindCase{NodeKind::Pipe, OLVANE_NOT_A_MACRO_FILE, ENXIO},
                      KindCase{NodeKind::Device, OLVANE_NOT_A_MACRO_FILE, ENXIO},
                      KindCase{NodeKind::LinkToRegular, 0, 0},
                      KindCase{NodeKind::LinkToFolder, OLVANE_NOT_A_MACRO_FILE, EISDIR},
                      KindCase{NodeKind::LinkToPipe, OLVANE_NOT_A_MACRO_FILE, ENXIO},
                      KindCase{NodeKind::LinkToDevice, OLVANE_NOT_A_MACRO_FILE, ENXIO},
                      KindCase{NodeKind::Unreadable, OLVANE_NOT_A_MACRO_FILE, 0}),
    [](const auto& testInfo) { return KindName(testInfo.param.kind); });

TEST_P(MacroFileKindTest, ReadsOnlyARegularFileAndNeverWaits) {
    const KindCase c = GetParam();
    const std::vector<unsigned char> bytes = MacroBytes(2, 0);
    std::string whyNot;
    if (!MakeNode(path_, c.kind, std::string(bytes.begin(), bytes.end()), whyNot)) {
        GTEST_SKIP() << whyNot;
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "ReadEventsFromFile" : "ReadMacroFile");
        PipeUnblocker unblocker(folder_.Path() /
                                ("target-of-" + fs::path(path_).filename().string()));
        PipeUnblocker direct(path_);
        std::vector<EVENTMSG> events;
        std::int32_t result = 0;
        if (round == 0) {
            result = ReadEventsFromFile(path_.c_str(), events);
        } else {
            OlvaneEventMsg* array = nullptr;
            std::int32_t count = 0;
            result = ReadMacroFile(path_.c_str(), &array, &count);
            if (result == 0) {
                events.assign(array, array + count);
                delete[] array;
            }
        }
        EXPECT_EQ(result, c.read);
        EXPECT_EQ(events.size(), c.read == 0 ? 2u : 0u);
    }
}

TEST_P(MacroFileKindTest, ReplacesOnlyARegularFileAndLeavesAnythingElseAsItIs) {
    const KindCase c = GetParam();
    std::string whyNot;
    if (!MakeNode(path_, c.kind, "old", whyNot)) {
        GTEST_SKIP() << whyNot;
    }
    const std::string before = DescribeNode(path_);
    const std::vector<EVENTMSG> events = {Numbered(0)};
    {
        PipeUnblocker unblocker(folder_.Path() /
                                ("target-of-" + fs::path(path_).filename().string()));
        PipeUnblocker direct(path_);
        EXPECT_EQ(WriteMacroFile(path_.c_str(), events.data(), 1), c.replace);
    }
    EXPECT_EQ(DescribeNode(path_), before);
    if (c.replace == 0) {
        ::chmod(fs::canonical(path_).c_str(), 0600);
        EXPECT_EQ(FileBytes(path_), MacroBytes(1, 0));
    }
    // Nothing of the write is left beside it.
    for (const std::string& name : FolderEntries(folder_.Path())) {
        EXPECT_EQ(name.find(".olvane-"), std::string::npos) << name;
    }
}

// A macro holds keystrokes; a file the user has made private stays private.
TEST_F(MacroFileTest, ReplacingAFileKeepsItsPermissions) {
    WriteBytes(path_, MacroBytes(1, 0));
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    const std::vector<EVENTMSG> events = {Numbered(5)};
    ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 1), 0);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Writing through a link replaces the file it points to, not the link.
TEST_F(MacroFileTest, WritingThroughASymbolicLinkReplacesItsTarget) {
    const std::string target = folder_.File("real.mac");
    WriteBytes(target, MacroBytes(1, 0));
    fs::create_symlink(target, path_);
    const std::vector<EVENTMSG> events = {Numbered(0), Numbered(1)};
    ASSERT_EQ(WriteMacroFile(path_.c_str(), events.data(), 2), 0);
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(FileBytes(target), MacroBytes(2, 0));
}
#endif

}  // namespace
}  // namespace olvane::test
