// The recording's settings file beside the Options file: its lines, read and
// written, and that it is a file of its own, which leaves the Options file's
// bytes as they are.

#include "RecordingSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "FileKinds.h"
#include "OptionsStore.h"
#include "TempFolder.h"
#include "TestEnvironment.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;
using test::ReadWholeFile;

RecordingSettings Parsed(const std::string& bytes, bool startingWith) {
    std::istringstream in(bytes);
    RecordingSettings settings{startingWith};
    ParseRecordingSettings(*in.rdbuf(), settings);
    return settings;
}

TEST(RecordingSettingsFile, LinesAsTheyAreRead) {
    const struct {
        const char* name;
        const char* bytes;
        bool from;  // what the setting held before
        bool read;
    } cases[] = {
        {"on", "relative-mouse=1\r\n", false, true},
        {"off", "relative-mouse=0\r\n", true, false},
        {"a lone LF, no last line end", "relative-mouse=1", false, true},
        {"the last of two", "relative-mouse=1\nrelative-mouse=0\n", false, false},
        {"names it does not know are passed over", "later-setting=7\r\nrelative-mouse=1\r\n", false,
         true},
        {"no value it knows keeps what was there", "relative-mouse=yes\r\n", true, true},
        {"a name that only begins the same is another", "relative-mouse-x=1\r\n", false, false},
        {"a name that is only the beginning", "relative=1\r\n", false, false},
        {"an empty file", "", true, true},
        {"no equals sign", "relative-mouse 1\r\n", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parsed(c.bytes, c.from).relativeMouse, c.read) << c.name;
    }
}

TEST(RecordingSettingsFile, WrittenAsOneLineAndReadBack) {
    EXPECT_EQ(FormatRecordingSettings({true}), "relative-mouse=1\r\n");
    EXPECT_EQ(FormatRecordingSettings({false}), "relative-mouse=0\r\n");
    for (const bool value : {false, true}) {
        EXPECT_EQ(Parsed(FormatRecordingSettings({value}), !value).relativeMouse, value);
    }
}

class RecordingSettingsStoreTest : public ::testing::Test {
protected:
    fs::path Folder() const { return temp_.Path() / "config" / "Olvane"; }

    test::TempFolder temp_;
    test::ScopedVariable xdg_{"XDG_CONFIG_HOME", (temp_.Path() / "config").string()};
    test::ScopedVariable home_{"HOME", (temp_.Path() / "home").string()};
};

TEST_F(RecordingSettingsStoreTest, AFileOfItsOwnBesideTheOptionsFile) {
    EXPECT_EQ(GetRecordingSettingsPath(), (Folder() / "Recording").string());
    EXPECT_EQ(fs::path(GetRecordingSettingsPath()).parent_path(),
              fs::path(GetOptionsFilePath()).parent_path());
    EXPECT_FALSE(LoadRecordingSettings().relativeMouse);  // no file: the default
    // The Options file as the program writes it, then the recording's settings.
    bool ignoreMouse = true;
    PlaybackOptions playback;
    UiOptions ui;
    SaveOptions(ignoreMouse, playback, ui);
    const std::string optionsBytes = ReadWholeFile(Folder() / "Options");
    SaveRecordingSettings({true});
    EXPECT_EQ(ReadWholeFile(Folder() / "Recording"), "relative-mouse=1\r\n");
    EXPECT_TRUE(LoadRecordingSettings().relativeMouse);
    EXPECT_EQ(ReadWholeFile(Folder() / "Options"), optionsBytes);
    SaveRecordingSettings({false});
    EXPECT_FALSE(LoadRecordingSettings().relativeMouse);
    EXPECT_EQ(ReadWholeFile(Folder() / "Options"), optionsBytes);
}

TEST_F(RecordingSettingsStoreTest, AFolderInPlaceOfTheFileGivesTheDefaultAndIsLeftAlone) {
    fs::create_directories(Folder() / "Recording");
    EXPECT_FALSE(LoadRecordingSettings().relativeMouse);
    SaveRecordingSettings({true});
    EXPECT_TRUE(fs::is_directory(Folder() / "Recording"));
}

}  // namespace
}  // namespace olvane
