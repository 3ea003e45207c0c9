// File names outside the ANSI code page, given to the library in UTF-8 as
// every name is: Cyrillic, accented Latin (outside code page 1252 as well as
// in it) and CJK. Wine's code page here is 1252, an English Windows's.
// Macros are written and read under exactly those names, played from them and
// recorded into them, and a recording that cannot be written is kept in a
// recovery file whose name keeps the target's.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Desktop.h"
#include "ForeignNames.h"
#include "MacroBuilder.h"
#include "OlvaneLib.h"

namespace olvane::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    ++finishedCalls;
}

std::string Utf8Of(const std::wstring& wide) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

std::vector<std::uint32_t> KeysDown(const char* path) {
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    std::vector<std::uint32_t> keys;
    if (ReadMacroFile(path, &events, &count) != 0) {
        return keys;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (events[i].message == WM_KEYDOWN) {
            keys.push_back(events[i].paramL & 0xFF);
        }
    }
    FreeMacroEvents(events);
    return keys;
}

class Utf8Names : public ::testing::TestWithParam<ForeignName> {
protected:
    void SetUp() override {
        finishedCalls = 0;
        ASSERT_TRUE(window_.Focus(0));
    }
    void TearDown() override { EndSessions(); }

    std::wstring WideFolder() const { return temp_.Path().wstring(); }
    std::string Utf8Path() const { return Utf8Of(WideFolder()) + "\\" + GetParam().utf8; }
    std::wstring WidePath() const { return WideFolder() + L"\\" + GetParam().wide; }

    TestWindow window_;
    TempFolder temp_;
};

TEST_P(Utf8Names, AMacroIsWrittenAndReadUnderExactlyItsName) {
    MacroBuilder builder;
    builder.Type("ab");
    ASSERT_TRUE(builder.WriteTo(Utf8Path().c_str()));
    EXPECT_EQ(FilesIn(WideFolder()), std::vector<std::wstring>{GetParam().wide});
    EXPECT_EQ(KeysDown(Utf8Path().c_str()), (std::vector<std::uint32_t>{'A', 'B'}));
}

TEST_P(Utf8Names, AMacroPlaysFromItsName) {
    MacroBuilder builder;
    builder.Type("ab");
    ASSERT_TRUE(builder.WriteTo(Utf8Path().c_str()));
    ASSERT_EQ(PlaybackFrom(Utf8Path().c_str(), OlvanePlaybackOptions{false, false, 5, 0},
                           &OnFinished, nullptr),
              0);
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    PumpFor(150);
    EXPECT_EQ(window_.Text(0), "ab");
}

TEST_P(Utf8Names, ARecordingGoesToItsName) {
    ASSERT_EQ(RecordTo(Utf8Path().c_str(), 1, &OnFinished), 0);
    ASSERT_TRUE(RunOnDesktop("xdotool type --delay 40 q && sleep 0.1 && xdotool key Pause"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    EXPECT_EQ(FilesIn(WideFolder()), std::vector<std::wstring>{GetParam().wide});
    EXPECT_EQ(KeysDown(Utf8Path().c_str()), std::vector<std::uint32_t>{'Q'});
}

// The target's folder is missing: the recording is kept in a recovery file
// named after the target, its characters kept, and the path reported is UTF-8.
TEST_P(Utf8Names, ARecordingThatCannotBeWrittenIsKeptUnderItsName) {
    const std::string target = Utf8Of(WideFolder()) + "\\missing\\" + GetParam().utf8;
    ASSERT_EQ(RecordTo(target.c_str(), 1, &OnFinished), 0);
    ASSERT_TRUE(RunOnDesktop("xdotool type --delay 40 q && sleep 0.1 && xdotool key Pause"));
    ASSERT_TRUE(PumpUntil([] { return finishedCalls > 0; }, 5000));
    char kept[1024] = {};
    ASSERT_EQ(GetLastRecordingOutcome(kept, sizeof kept), OLVANE_RECORDING_RECOVERED);
    const std::string path = kept;
    const std::string utf8 = GetParam().utf8;
    const std::string stem = utf8.substr(0, utf8.size() - 4);  // without ".mac"
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    EXPECT_EQ(name.rfind(stem + "-", 0), 0u) << path;
    EXPECT_EQ(KeysDown(path.c_str()), std::vector<std::uint32_t>{'Q'}) << path;
    const std::wstring wideKept = [&] {
        const int size = MultiByteToWideChar(CP_UTF8, 0, kept, -1, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, kept, -1, wide.data(), size);
        wide.resize(wide.size() - 1);
        return wide;
    }();
    EXPECT_NE(GetFileAttributesW(wideKept.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    DeleteFileW(wideKept.c_str());
}

INSTANTIATE_TEST_SUITE_P(Scripts, Utf8Names, ::testing::ValuesIn(kForeignNames),
                         ForeignNameScript{});

// A caller that still passes names in the ANSI code page reaches the same
// files: bytes that are not UTF-8 are read in that code page.
TEST(AnsiNames, ANameInTheAnsiCodePageReachesTheSameFile) {
    ASSERT_EQ(GetACP(), 1252u) << "the names below are code page 1252's";
    const TempFolder temp;
    const std::wstring wide = temp.Path().wstring() + L"\\caf\u00e9.mac";
    MacroBuilder builder;
    builder.Type("ab");
    ASSERT_TRUE(builder.WriteTo((Utf8Of(temp.Path().wstring()) + "\\caf\xc3\xa9.mac").c_str()));
    ASSERT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    const std::string ansi = temp.Path().string() + "\\caf\xe9.mac";
    EXPECT_EQ(KeysDown(ansi.c_str()), (std::vector<std::uint32_t>{'A', 'B'}));
}

}  // namespace
}  // namespace olvane::test
