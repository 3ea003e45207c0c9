// olvane-cli.exe with file names outside the ANSI code page, given on its
// command line as a Windows shell gives them (wide): every verb reads and
// writes files of exactly those names, its messages name them as they are (in
// UTF-8 into a file or a pipe, as characters on a console), standard input and
// output go through a temporary folder of such a name, and a recording is made
// into one, played from it, or kept under its name when it cannot be written.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "Desktop.h"
#include "ForeignNames.h"
#include "OlvaneLib.h"
#include "WideText.h"

namespace olvane::test {
namespace {

// A key typed, as text.
constexpr char kTypedText[] = "olvane-macro-text 1\n100 keydown A\n50 keyup A\n";

// A step of a verb and the file it makes: {N} stands for the folder and the
// name without ".mac".
struct Step {
    const char* arguments;
    const wchar_t* made;  // after the name's stem
};

const Step kSteps[] = {
    {"build {N}.txt -o {N}.mac", L".mac"},
    {"dump {N}.mac -o {N}-dumped.txt", L"-dumped.txt"},
    {"build {N}-dumped.txt -o {N}-built.mac", L"-built.mac"},
    {"transform {N}.mac --speed 2 -o {N}-fast.mac", L"-fast.mac"},
    {"cat {N}.mac {N}-fast.mac -o {N}-both.mac", L"-both.mac"},
    {"convert {N}.mac -o {N}.sh", L".sh"},
    {"convert {N}.sh -o {N}-from-script.mac", L"-from-script.mac"},
    {"convert {N}.mac -o {N}.xns", L".xns"},
    {"convert {N}.xns -o {N}-from-session.mac", L"-from-session.mac"},
};

std::string Replaced(std::string text, const std::string& name) {
    for (std::size_t at = text.find("{N}"); at != std::string::npos; at = text.find("{N}", at)) {
        text.replace(at, 3, name);
        at += name.size();
    }
    return text;
}

// Quotes every argument that holds {N}, so that a folder with spaces is one.
std::string CommandLine(const std::string& arguments, const std::string& name) {
    std::string line;
    std::size_t start = 0;
    while (start <= arguments.size()) {
        std::size_t end = arguments.find(' ', start);
        if (end == std::string::npos) {
            end = arguments.size();
        }
        const std::string word = arguments.substr(start, end - start);
        line += (line.empty() ? "" : " ") +
                (word.find("{N}") != std::string::npos ? Quoted(Replaced(word, name)) : word);
        start = end + 1;
    }
    return line;
}

// Whether every line of a standard error is a warning (a script's keys are
// taken as on a layout of its own under Wine, and it says so).
bool OnlyWarnings(const std::string& errors) {
    for (std::size_t at = 0; at < errors.size(); at = errors.find('\n', at) + 1) {
        if (errors.compare(at, 21, "olvane-cli: warning: ") != 0) {
            return false;
        }
        if (errors.find('\n', at) == std::string::npos) {
            return false;
        }
    }
    return true;
}

// Sets a variable of this process's environment, which its children inherit,
// for the life of the object.
class EnvironmentSetting {
public:
    EnvironmentSetting(const wchar_t* name, const std::wstring& value) : name_(name) {
        wchar_t old[32767];
        const DWORD length = GetEnvironmentVariableW(name, old, 32767);
        had_ = length > 0 && length < 32767;
        if (had_) {
            old_.assign(old, length);
        }
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~EnvironmentSetting() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const wchar_t* name_;
    std::wstring old_;
    bool had_ = false;
};

class NamesUnderWine : public ::testing::TestWithParam<ForeignName> {
protected:
    void SetUp() override {
        std::ofstream text((WideStem() + L".txt").c_str(), std::ios::binary);
        text << kTypedText;
        ASSERT_TRUE(text.good());
    }

    std::wstring WideFolder() const { return temp_.Path().wstring(); }
    std::string Folder() const { return Utf8FromWide(WideFolder()); }
    // The folder and the case's name without ".mac".
    std::string Stem() const {
        const std::string name = GetParam().utf8;
        return Folder() + "\\" + name.substr(0, name.size() - 4);
    }
    std::wstring WideStem() const {
        const std::wstring name = GetParam().wide;
        return WideFolder() + L"\\" + name.substr(0, name.size() - 4);
    }
    bool Exists(const std::wstring& path) const {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    const TempFolder temp_;
};

TEST_P(NamesUnderWine, EveryVerbReadsAndWritesFilesOfTheName) {
    for (const Step& step : kSteps) {
        const std::string arguments = CommandLine(step.arguments, Stem());
        SCOPED_TRACE(arguments);
        CliRun run(arguments);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(), 0) << run.Errors();
        EXPECT_TRUE(OnlyWarnings(run.Errors())) << run.Errors();
        EXPECT_TRUE(Exists(WideStem() + step.made)) << "no file of that name";
    }
    const std::string macro = ReadBytes(Stem() + ".mac");
    EXPECT_TRUE(HasKey(ReadBack(Stem() + ".mac"), 'A'));
    EXPECT_EQ(ReadBytes(Stem() + "-built.mac"), macro);
    EXPECT_TRUE(HasKey(ReadBack(Stem() + "-from-script.mac"), 'A'));
    EXPECT_TRUE(HasKey(ReadBack(Stem() + "-from-session.mac"), 'A'));

    CliRun info("info " + Quoted(Stem() + ".mac"));
    EXPECT_EQ(info.Wait(), 0) << info.Errors();
    EXPECT_EQ(info.Output().rfind("file: " + Stem() + ".mac\nevents: 2\n", 0), 0u) << info.Output();
}

// Each message names the file as it was given, in UTF-8 bytes where standard
// error is a file.
TEST_P(NamesUnderWine, MessagesNameTheFileAsItIs) {
    const struct {
        const char* arguments;
        const char* said;  // what standard error begins with
    } kCases[] = {
        {"info {N}-missing.mac", "olvane-cli: {N}-missing.mac: no such file\n"},
        {"info {N}.txt", "olvane-cli: {N}.txt: not a macro file\n"},
        {"build {N}-missing.txt -o {N}.mac", "olvane-cli: {N}-missing.txt: no such file\n"},
        // Into a folder of the name, which is not there; a recording is
        // refused before it starts.
        {"build {N}.txt -o {N}\\.mac", "olvane-cli: {N}\\.mac: cannot be written: "},
        {"record {N}\\.mac", "olvane-cli: {N}\\.mac: cannot be written: no such folder\n"},
    };
    for (const auto& c : kCases) {
        const std::string arguments = CommandLine(c.arguments, Stem());
        SCOPED_TRACE(arguments);
        CliRun run(arguments);
        EXPECT_EQ(run.Wait(), 1);
        EXPECT_EQ(run.Errors().rfind(Replaced(c.said, Stem()), 0), 0u) << run.Errors();
    }
}

// Standard input and output go through files in the temporary folder, which
// may have such a name (a user's name is part of it); none is left there.
TEST_P(NamesUnderWine, StandardInputAndOutputPassATemporaryFolderOfTheName) {
    const std::wstring folder = WideStem() + L"-temp";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const EnvironmentSetting tmp(L"TMP", folder);
    const EnvironmentSetting temp(L"TEMP", folder);
    {
        CliRun build("build - -o -", Stem() + ".txt");
        ASSERT_EQ(build.Wait(), 0) << build.Errors();
        CliRun info("info -", build.OutputPath());
        EXPECT_EQ(info.Wait(), 0) << info.Errors();
        EXPECT_EQ(info.Output().rfind("file: standard input\nevents: 2\n", 0), 0u) << info.Output();

        TestWindow window;
        ASSERT_TRUE(window.Focus(0));
        CliRun record("record --ignore-mouse -");
        ASSERT_TRUE(record.WaitForErrors("recording into ")) << record.Errors();
        ASSERT_TRUE(RunOnDesktop("xdotool type --delay 40 hi && sleep 0.1 && xdotool key Pause"));
        EXPECT_EQ(record.Wait(), 0) << record.Errors();
        const std::vector<OlvaneEventMsg> recorded = ReadBack(record.OutputPath());
        EXPECT_TRUE(HasKey(recorded, 'H') && HasKey(recorded, 'I')) << recorded.size();
    }
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{});
    RemoveDirectoryW(folder.c_str());
}

// Recorded into a new file of the name, which the notice names, then again
// over it, and played from it.
TEST_P(NamesUnderWine, ARecordingGoesIntoTheNameAndPlaysFromIt) {
    TestWindow window;
    const std::string macro = Stem() + "-typed.mac";
    for (const std::string typed : {"ab", "hi"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(window.Focus(0));
        SetWindowTextA(window.Edit(0), "");
        CliRun record("record --ignore-mouse " + Quoted(macro));
        ASSERT_TRUE(record.WaitForErrors("recording into ")) << record.Errors();
        EXPECT_EQ(record.Errors(),
                  "olvane-cli: record: recording into " + macro + "; hold Pause to end it\n");
        ASSERT_TRUE(RunOnDesktop("xdotool type --delay 40 " + typed +
                                 " && sleep 0.1 && xdotool key Pause"));
        EXPECT_EQ(record.Wait(), 0) << record.Errors();
        EXPECT_EQ(window.Text(0), typed);
        EXPECT_TRUE(Exists(WideStem() + L"-typed.mac")) << "no file of that name";
    }
    const std::vector<OlvaneEventMsg> recorded = ReadBack(macro);
    EXPECT_TRUE(HasKey(recorded, 'H') && !HasKey(recorded, 'A')) << "not recorded over";

    ASSERT_TRUE(window.Focus(1));
    CliRun play("play " + Quoted(macro));
    EXPECT_EQ(play.Wait(), 0) << play.Errors();
    PumpFor(100);
    EXPECT_EQ(window.Text(1), "hi");
}

// A recording whose folder goes while it runs is kept in a recovery file
// that keeps the name's letters, and the message names that file as it is.
TEST_P(NamesUnderWine, ARecordingThatCannotBeWrittenIsKeptUnderTheName) {
    TestWindow window;
    ASSERT_TRUE(window.Focus(0));
    const std::wstring folder = WideStem() + L"-folder";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::string target = Stem() + "-folder\\" + GetParam().utf8;
    CliRun record("record --ignore-mouse " + Quoted(target));
    ASSERT_TRUE(record.WaitForErrors("recording into ")) << record.Errors();
    ASSERT_TRUE(RemoveDirectoryW(folder.c_str()));
    ASSERT_TRUE(RunOnDesktop("xdotool type --delay 40 hi && sleep 0.1 && xdotool key Pause"));
    EXPECT_EQ(record.Wait(), 1) << record.Errors();
    const std::string errors = record.Errors();
    const std::string said =
        "olvane-cli: " + target + ": cannot be written; the recording is kept in ";
    const std::size_t at = errors.find(said);
    ASSERT_NE(at, std::string::npos) << errors;
    const std::size_t end = errors.find('\n', at);
    const std::string kept = errors.substr(at + said.size(), end - at - said.size());
    const std::string name = GetParam().utf8;
    const std::string keptName = kept.substr(kept.find_last_of('\\') + 1);
    EXPECT_EQ(keptName.rfind(name.substr(0, name.size() - 4) + "-", 0), 0u) << kept;
    EXPECT_TRUE(HasKey(ReadBack(kept), 'H')) << kept;
    DeleteFileW(WideFromUtf8(kept).c_str());
}

// What the console shows: the name's own characters, not its bytes read in
// the console's code page.
TEST_P(NamesUnderWine, AConsoleShowsTheNameAsItIs) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    CliRun run("info " + Quoted(Stem() + "-missing.mac"), "", ErrorsTo::Console);
    EXPECT_EQ(run.Wait(), 1);
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &screen));
    std::wstring shown(static_cast<std::size_t>(screen.dwSize.X) * 4, L' ');
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(console, shown.data(), static_cast<DWORD>(shown.size()),
                                            COORD{0, 0}, &read));
    CloseHandle(console);
    shown.resize(read);
    const std::wstring said = L"olvane-cli: " + WideStem() + L"-missing.mac: no such file";
    EXPECT_NE(shown.find(said), std::wstring::npos) << Utf8FromWide(shown);
}

INSTANTIATE_TEST_SUITE_P(Scripts, NamesUnderWine, ::testing::ValuesIn(kForeignNames),
                         ForeignNameScript{});

}  // namespace
}  // namespace olvane::test
