// The Windows settings folder for real: SHGetFolderPathA and CreateDirectoryA
// as the program calls them. Meant for a disposable Wine prefix; on a real
// desktop the user's own Options file is put back as it was.
#include "OptionsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "OptionsStore.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadIfThere(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps whatever Options file was there and restores it afterwards.
class OptionsFolderTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = ReadIfThere(GetOptionsFilePath()); }
    void TearDown() override {
        const std::string path = GetOptionsFilePath();
        if (saved_) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *saved_;
        } else {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }

    std::optional<std::string> saved_;
};

TEST_F(OptionsFolderTest, FolderUnderApplicationDataIsCreated) {
    const std::string folder = OptionsFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.substr(folder.size() - 8), "\\Olvane\\");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(GetOptionsFilePath(), folder + "Options");
}

TEST_F(OptionsFolderTest, SaveWritesCarriageReturnLineFeedsAndLoadReadsThemBack) {
    UiOptions ui;
    ui.lastFile = "C:\\my macros\\a  b.mac";
    PlaybackOptions playback;
    playback.intervalMs = static_cast<std::uint32_t>(-50);
    SaveOptions(true, playback, ui);
    EXPECT_EQ(ReadIfThere(GetOptionsFilePath()),
              "1\r\n0\r\n1\r\n0\r\n4294967246\r\n115\r\n6\r\n116\r\n6\r\nC:\\my macros\\a  "
              "b.mac\r\n0");

    bool ignoreMouse = false;
    PlaybackOptions loadedPlayback;
    UiOptions loadedUi;
    LoadOptions(ignoreMouse, loadedPlayback, loadedUi);
    EXPECT_TRUE(ignoreMouse);
    EXPECT_EQ(loadedPlayback.intervalMs, 4294967246u);
    EXPECT_EQ(loadedUi.lastFile, ui.lastFile);
}

}  // namespace
}  // namespace olvane
