#include "OptionsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "OptionsStore.h"
#include "TempFolder.h"
#include "TestEnvironment.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;

// The real environment rule end to end; the choices in between are
// ConfigBase's own test. HOME always points into the temporary folder, so the
// real home is never touched.
class OptionsFolderTest : public ::testing::Test {
protected:
    fs::path Home() const { return temp_.Path() / "home"; }

    test::TempFolder temp_;
    test::ScopedVariable home_{"HOME", Home().string()};
};

TEST_F(OptionsFolderTest, AbsoluteXdgFolderIsCreatedLevelByLevel) {
    const fs::path base = temp_.Path() / "a" / "b" / "c";
    test::ScopedVariable xdg("XDG_CONFIG_HOME", base.string());
    EXPECT_EQ(OptionsFolder(), (base / "Olvane").string() + "/");
    EXPECT_TRUE(fs::is_directory(base / "Olvane"));
    EXPECT_EQ(GetOptionsFilePath(), (base / "Olvane" / "Options").string());
    EXPECT_FALSE(fs::exists(Home()));
}

TEST_F(OptionsFolderTest, UnsetXdgUsesTheDotConfigFolderInHome) {
    test::ScopedVariable xdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(OptionsFolder(), (Home() / ".config" / "Olvane").string() + "/");
    EXPECT_TRUE(fs::is_directory(Home() / ".config" / "Olvane"));
}

TEST_F(OptionsFolderTest, RelativeXdgIsIgnoredAndNothingIsMadeBesideTheCurrentFolder) {
    const fs::path previous = fs::current_path();
    fs::create_directories(temp_.Path() / "cwd");
    fs::current_path(temp_.Path() / "cwd");
    test::ScopedVariable xdg("XDG_CONFIG_HOME", "relative/conf");
    const std::string folder = OptionsFolder();
    fs::current_path(previous);
    EXPECT_EQ(folder, (Home() / ".config" / "Olvane").string() + "/");
    EXPECT_TRUE(fs::is_empty(temp_.Path() / "cwd"));
}

TEST_F(OptionsFolderTest, ExistingFolderIsUsedAsItIs) {
    const fs::path base = temp_.Path() / "conf";
    fs::create_directories(base / "Olvane");
    test::WriteWholeFile(base / "Olvane" / "Options", "1");
    test::ScopedVariable xdg("XDG_CONFIG_HOME", base.string());
    EXPECT_EQ(OptionsFolder(), (base / "Olvane").string() + "/");
    EXPECT_EQ(test::ReadWholeFile(base / "Olvane" / "Options"), "1");
}

}  // namespace
}  // namespace olvane
