// Every result the entry points give for a failure the engine makes itself is a
// row of the table of results, which is where the program takes its texts from.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "OlvaneLib.h"
#include "ResultCodes.h"

#if defined(__unix__)
#include <sys/stat.h>
#endif

namespace olvane::test {
namespace {

void Ignore() {}

class ResultCodesTest : public EngineTest {};

TEST_F(ResultCodesTest, EveryFailureOfTheEntryPointsIsARowOfTheTable) {
    const std::string macro = WriteMacro({Event(kWmKeyDown, 0x41)});
    const std::string text = folder_.File("notes.txt");
    WriteBytes(text, {'n', 'o', 't', 'e', 's'});
#if defined(__unix__)
    const std::string fifo = folder_.File("pipe.mac");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    const OlvanePlaybackOptions options{true, false, 0, 0};
    const struct {
        const char* what;
        std::int32_t expected;
        std::function<std::int32_t()> run;
    } cases[] = {
        {"playback of a missing file", OLVANE_NOT_A_MACRO_FILE,
         [&] {
             return PlaybackFrom(folder_.File("absent.mac").c_str(), options, Ignore, nullptr);
         }},
        {"playback of a text file", OLVANE_NOT_A_MACRO_FILE,
         [&] { return PlaybackFrom(text.c_str(), options, Ignore, nullptr); }},
#if defined(__unix__)
        // A caller knows 0, -1 and system codes: a pipe is no macro file.
        {"playback of a pipe", OLVANE_NOT_A_MACRO_FILE,
         [&] { return PlaybackFrom(fifo.c_str(), options, Ignore, nullptr); }},
        {"reading a pipe", OLVANE_NOT_A_MACRO_FILE,
         [&] {
             OlvaneEventMsg* events = nullptr;
             std::int32_t count = 0;
             return ReadMacroFile(fifo.c_str(), &events, &count);
         }},
#endif
        {"a second recording", static_cast<std::int32_t>(kErrorBusy),
         [&] {
             EXPECT_EQ(RecordTo(MacroPath("one.mac").c_str(), 0, Ignore), 0);
             const std::int32_t second = RecordTo(MacroPath("two.mac").c_str(), 0, Ignore);
             EndSessions();
             return second;
         }},
        {"a second playback", static_cast<std::int32_t>(kErrorBusy),
         [&] {
             EXPECT_EQ(PlaybackFrom(macro.c_str(), options, Ignore, nullptr), 0);
             const std::int32_t second = PlaybackFrom(macro.c_str(), options, Ignore, nullptr);
             EndSessions();
             return second;
         }},
        {"a hook that fails without a reason", static_cast<std::int32_t>(kErrorHookNotInstalled),
         [&] {
             system_.FailInstalls(HookType::JournalRecord, 0);
             const std::int32_t result = RecordTo(MacroPath().c_str(), 0, Ignore);
             system_.AllowInstalls(HookType::JournalRecord);
             return result;
         }},
        {"no memory while installing", static_cast<std::int32_t>(kErrorNotEnoughMemory),
         [&] {
             system_.ThrowOnInstalls(HookType::JournalPlayback);
             const std::int32_t result = PlaybackFrom(macro.c_str(), options, Ignore, nullptr);
             system_.AllowInstalls(HookType::JournalPlayback);
             return result;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t result = c.run();
        EXPECT_EQ(result, c.expected);
        EXPECT_NE(FindResultCode(result), nullptr) << result;
    }
}

TEST(ResultCodeTable, HoldsEachCodeOnceWithANameAndAText) {
    std::set<std::int32_t> codes;
    std::set<std::string> names;
    for (const ResultCode& row : kResultCodes) {
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_NE(row.code, OLVANE_OK);
        EXPECT_FALSE(std::string(row.text).empty()) << row.name;
    }
    EXPECT_EQ(FindResultCode(OLVANE_OK), nullptr);
    EXPECT_STREQ(FindResultCode(OLVANE_NOT_A_MACRO_FILE)->name, "OLVANE_NOT_A_MACRO_FILE");
    EXPECT_STREQ(FindResultCode(OLVANE_NOT_A_REGULAR_FILE)->name, "OLVANE_NOT_A_REGULAR_FILE");
}

// A failed start said in words: for the backend, the kind of session and
// whether a display is named; codes without such words keep the table's text
// and their number.
TEST(StartFailureTable, SaysWhatIsWrong) {
    const struct {
        std::int32_t code;
        const char* backend;
        StartingSession session;
        const char* display;
        const char* text;
    } cases[] = {
        {1167, "x11", StartingSession::Recording, "", "no X display: DISPLAY is not set"},
        {1167, "x11", StartingSession::Playback, ":7",
         "no X display: no X server answers at DISPLAY ':7'"},
        {50, "x11", StartingSession::Recording, ":0", "the X server has no RECORD extension"},
        {50, "x11", StartingSession::Playback, ":0", "the X server has no XTEST extension"},
        {170, "win32", StartingSession::Playback, "",
         "another playback is already running in this process"},
        {50, "win32", StartingSession::Recording, "",
         "The request is not supported. (system error 50)"},
        {OLVANE_BACKEND_NOT_BUILT, "evdev", StartingSession::Recording, "",
         "This build of Olvane has no input backend of the name asked for (OLVANE_BACKEND or "
         "--backend)."},
        {12345, "x11", StartingSession::Recording, "", "system error 12345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartFailureText(c.code, c.backend, c.session, c.display), c.text) << c.code;
    }
    // Every row is for a code of the table, and words of its own.
    for (const StartFailure& row : kStartFailures) {
        EXPECT_NE(FindResultCode(row.code), nullptr) << row.text;
        EXPECT_FALSE(std::string(row.text).empty());
    }
}

}  // namespace
}  // namespace olvane::test
