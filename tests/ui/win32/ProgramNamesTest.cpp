// Olvane.exe with macro names outside the ANSI code page (Wine's here is
// 1252, an English Windows's): Cyrillic, accented Latin and CJK, from the
// command line, in the file-name box, in the Options file's last file and in
// the name of a recovery file.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ForeignNames.h"
#include "OptionsStore.h"
#include "ProgramDriver.h"
#include "TempFolder.h"
#include "WideText.h"
#include "WindowScript.h"

namespace olvane::win32::test {
namespace {

// The bytes of the Options file's tenth line, the last file.
std::string LastFileLine() {
    std::ifstream file(WideFromUtf8(GetOptionsFilePath()).c_str(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (int line = 1; line < 10; ++line) {
        start = bytes.find("\r\n", start);
        if (start == std::string::npos) {
            return {};
        }
        start += 2;
    }
    const std::size_t end = bytes.find("\r\n", start);
    return end == std::string::npos ? std::string() : bytes.substr(start, end - start);
}

// Keeps the user's Options file aside while a test writes its own.
class OptionsAside {
public:
    OptionsAside() : path_(WideFromUtf8(GetOptionsFilePath())), kept_(path_ + L".kept") {
        had_ = MoveFileExW(path_.c_str(), kept_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }
    ~OptionsAside() {
        if (had_) {
            MoveFileExW(kept_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else {
            DeleteFileW(path_.c_str());
        }
    }
    OptionsAside(const OptionsAside&) = delete;
    OptionsAside& operator=(const OptionsAside&) = delete;

private:
    std::wstring path_;
    std::wstring kept_;
    bool had_ = false;
};

class ProgramNames : public ::testing::TestWithParam<olvane::test::ForeignName> {
protected:
    std::string Macro() const {
        return Utf8FromWide(temp_.Path().wstring()) + "\\" + GetParam().utf8;
    }

    const olvane::test::TempFolder temp_;
    const OptionsAside options_;
};

// Recorded into from the command line, the name shown in the box as it is,
// kept in the Options file as its UTF-8 bytes when the window closes, shown
// again from there at the next start and played back from it.
TEST_P(ProgramNames, RecordedToShownKeptAndPlayedFrom) {
    const std::string macro = Macro();
    Editor editor(0, 0, 500, 200);
    ASSERT_NE(editor.Window(), nullptr);

    PROCESS_INFORMATION recorder{};
    const LeftoverEnder endsRecorder(recorder);
    HWND main = StartRecordingProgram(recorder, macro).main;
    ASSERT_NE(main, nullptr) << "no recording started";
    EXPECT_EQ(TextOfOther(GetDlgItem(main, 1012)), macro);
    EXPECT_TRUE(
        RunShellCommand("xdotool type --delay 40 ab && sleep 0.2 && xdotool key Pause", 20000));
    EXPECT_TRUE(WaitForStatus(main, "Finished recording"));
    CloseProgram(main, recorder);
    EXPECT_NE(GetFileAttributesW(WideFromUtf8(macro).c_str()), INVALID_FILE_ATTRIBUTES)
        << "no file of that name";
    EXPECT_EQ(LastFileLine(), macro);

    PROCESS_INFORMATION player = StartProgram("");
    const LeftoverEnder endsPlayer(player);
    ASSERT_NE(player.hProcess, nullptr);
    main = WaitForWindowOf(player.dwProcessId, "#32770", "Olvane v2.0");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TextOfOther(GetDlgItem(main, 1012)), macro);
    // The user clicks back into the editor, then on Playback.
    ASSERT_TRUE(WaitForForeground(main));
    ASSERT_TRUE(ClickInto(editor.Box(1)));
    ASSERT_TRUE(WaitForForeground(editor.Window()));
    ASSERT_TRUE(ClickInto(GetDlgItem(main, 1005)));
    EXPECT_TRUE(WaitForStatus(main, "Finished playback"));
    EXPECT_TRUE(WaitForText(editor.Box(1), "abab"))
        << "the editor holds \"" << TextOfOther(editor.Box(1)) << "\"";
    CloseProgram(main, player);
    EXPECT_EQ(LastFileLine(), macro);
}

// The name typed into the box by the user: a playback of a file of that name.
TEST_P(ProgramNames, TypedIntoTheBox) {
    const std::string macro = Macro();
    {
        // "ab", recorded under Wine as this layer records it.
        std::ifstream hello(std::string(OLVANE_TEST_DATA_DIR) + "/hello-recorded-on-windows.mac",
                            std::ios::binary);
        std::ofstream copy(WideFromUtf8(macro).c_str(), std::ios::binary);
        copy << hello.rdbuf();
    }
    Editor editor(0, 0, 500, 200);
    ASSERT_NE(editor.Window(), nullptr);
    PROCESS_INFORMATION olvane{};
    const LeftoverEnder endsOlvane(olvane);
    HWND main = StartWaitingProgram(olvane, Utf8FromWide(temp_.Path().wstring()) + "\\");
    ASSERT_NE(main, nullptr);
    WaitForInputIdle(olvane.hProcess, 5000);
    HWND box = GetDlgItem(main, 1012);
    ASSERT_TRUE(ClickInto(box));
    ASSERT_TRUE(RunShellCommand(
        "xdotool key End && xdotool type --delay 60 '" + std::string(GetParam().utf8) + "'",
        20000));
    EXPECT_TRUE(WaitForText(box, macro)) << "the box holds \"" << TextOfOther(box) << "\"";
    ASSERT_TRUE(ClickInto(editor.Box(1)));
    ASSERT_TRUE(ClickInto(GetDlgItem(main, 1005)));
    EXPECT_TRUE(WaitForStatus(main, "Finished playback"));
    EXPECT_TRUE(WaitForText(editor.Box(1), "Hello, World!"))
        << "the editor holds \"" << TextOfOther(editor.Box(1)) << "\"";
    CloseProgram(main, olvane);
}

// A recording whose file cannot be written is kept in a recovery file that
// keeps the name's letters, and the message names that file as it is.
TEST_P(ProgramNames, KeptInARecoveryFileNamedAfterIt) {
    const std::string target =
        Utf8FromWide(temp_.Path().wstring()) + "\\missing\\" + GetParam().utf8;
    Editor editor(0, 0, 500, 200);
    ASSERT_NE(editor.Window(), nullptr);
    PROCESS_INFORMATION recorder{};
    const LeftoverEnder endsRecorder(recorder);
    HWND main = StartRecordingProgram(recorder, target).main;
    ASSERT_NE(main, nullptr) << "no recording started";
    EXPECT_TRUE(
        RunShellCommand("xdotool type --delay 40 ab && sleep 0.2 && xdotool key Pause", 20000));
    HWND box = WaitForWindowOf(recorder.dwProcessId, "#32770", "Olvane Error");
    ASSERT_NE(box, nullptr);
    const std::string text = TextOfOther(GetDlgItem(box, 0xFFFF));
    const std::string said = "The macro file could not be written. The recording was kept in ";
    ASSERT_EQ(text.rfind(said, 0), 0u) << text;
    const std::string kept = text.substr(said.size());
    const std::string utf8 = GetParam().utf8;
    const std::string stem = utf8.substr(0, utf8.size() - 4);
    EXPECT_EQ(kept.substr(kept.find_last_of('\\') + 1).rfind(stem + "-", 0), 0u) << kept;
    EXPECT_NE(GetFileAttributesW(WideFromUtf8(kept).c_str()), INVALID_FILE_ATTRIBUTES) << kept;
    DeleteFileW(WideFromUtf8(kept).c_str());
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    CloseProgram(main, recorder);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ProgramNames, ::testing::ValuesIn(olvane::test::kForeignNames),
                         olvane::test::ForeignNameScript{});

}  // namespace
}  // namespace olvane::win32::test
