// The dialogs over the real Options file, in a private settings folder.
#include "FileOptionsStorage.h"

#include <gtest/gtest.h>

#include "OptionsDialog.h"
#include "OptionsStore.h"
#include "Resources.h"
#include "TempFolder.h"
#include "TestEnvironment.h"
#include "UiTestBed.h"

namespace olvane::test {
namespace {

class FileOptionsStorageTest : public ::testing::Test {
protected:
    TempFolder home_;
    ScopedVariable config_{"XDG_CONFIG_HOME", home_.Path().string()};
    ScopedVariable homeVariable_{"HOME", home_.Path().string()};
    FileOptionsStorage storage_;
    UiTestBed bed_;
};

TEST_F(FileOptionsStorageTest, OptionsOkWritesTheFileAndReopensWithTheSameTexts) {
    {
        bool ignoreMouse = false;
        PlaybackOptions playback;
        UiOptions ui;
        ui.lastFile = "/data/kept.mac";
        storage_.Save(ignoreMouse, playback, ui);
    }
    ASSERT_EQ(GetOptionsFilePath().rfind(home_.Path().string(), 0), 0u);

    auto* first = new FakeOptionsView(bed_.log);
    OptionsDialog options(std::unique_ptr<OptionsView>(first), storage_);
    options.OnInitDialog();
    first->ClickOwnSpeed(options);
    first->texts[kIdInterval] = "-50";
    first->ClickRepeat(options);
    first->texts[kIdRepeatCount] = "3";
    first->hotkeys[kIdPlaybackHotkey] = kHotkeyfAlt << 8 | 0x78;
    options.OnOK();
    ASSERT_TRUE(first->ended);

    bool ignoreMouse = true;
    PlaybackOptions playback;
    UiOptions ui;
    storage_.Load(ignoreMouse, playback, ui);
    EXPECT_EQ(playback.intervalMs, 4294967246u);
    EXPECT_EQ(playback.repeatCount, 3u);
    EXPECT_FALSE(playback.atRecordedSpeed);
    EXPECT_EQ(ui.playbackHotkey.modifiers, kModAlt);
    EXPECT_EQ(ui.playbackHotkey.virtualKey, 0x78);
    EXPECT_EQ(ui.lastFile, "/data/kept.mac");

    auto* second = new FakeOptionsView(bed_.log);
    OptionsDialog reopened(std::unique_ptr<OptionsView>(second), storage_);
    reopened.OnInitDialog();
    EXPECT_EQ(second->texts[kIdInterval], "-50");
    EXPECT_EQ(second->texts[kIdRepeatCount], "3");
    EXPECT_TRUE(second->checked[kIdOwnSpeed]);
}

TEST_F(FileOptionsStorageTest, ClosingTheMainWindowRemembersTheName) {
    UiServices services{bed_.views,     bed_.library,    storage_,
                        bed_.hotkeys,   bed_.ticks,      bed_.foreground,
                        bed_.errorText, bed_.fileDialog, &bed_.heldInput};
    {
        OlvaneDialog2 dialog(services);
        dialog.OnInitDialog();
        EXPECT_EQ(bed_.MainView().fileName, "");
        bed_.MainView().fileName = "/data/with blanks.mac";
        dialog.OnClose();
    }
    OlvaneDialog2 next(services);
    next.OnInitDialog();
    EXPECT_EQ(bed_.MainView().fileName, "/data/with blanks.mac");
}

}  // namespace
}  // namespace olvane::test
