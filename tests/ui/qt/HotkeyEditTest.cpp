// The key-capture box under real keystrokes from the X server.
#include "HotkeyEdit.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "Wait.h"
#include "support/TestClient.h"

namespace olvane {
namespace {

using test::WaitFor;

class HotkeyEditTest : public testing::Test {
protected:
    void SetUp() override {
        window_.setWindowTitle(QStringLiteral("Hotkey test"));
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(&edit_);
        layout->addWidget(&next_);
        window_.show();
        window_.activateWindow();
        edit_.setFocus();
        ASSERT_TRUE(WaitFor([&] { return window_.isActiveWindow() && edit_.hasFocus(); }));
        test::Spin(100);
    }

    void TearDown() override {
        // Nothing may stay held for the next test.
        for (KeySym key : {XK_Shift_L, XK_Control_L, XK_Alt_L, XK_Super_L}) {
            input_.Key(key, false);
        }
    }

    x11::test::TestClient input_{nullptr, x11::test::kHandPaceMs};
    QWidget window_;
    HotkeyEdit edit_{&window_};
    QLineEdit next_{&window_};
};

struct ChordCase {
    std::vector<KeySym> keys;
    std::uint16_t value;
};

TEST_F(HotkeyEditTest, TakesKeysWithShiftControlAndAlt) {
    const std::vector<ChordCase> cases{
        {{XK_Alt_L, XK_F9}, 0x0478},
        {{XK_Shift_L, XK_F9}, 0x0178},
        {{XK_Control_L, XK_Shift_L, XK_F4}, 0x0373},
        {{XK_Control_L, XK_Shift_L, XK_F5}, 0x0374},
        {{XK_Control_L, XK_Alt_L, XK_Shift_L, XK_k}, 0x074B},
        {{XK_F7}, 0x0076},
        {{XK_Control_L, XK_1}, 0x0231},
        {{XK_Shift_L, XK_1}, 0x0131},  // Qt reports '!', the key is still '1'
        {{XK_Control_L, XK_Home}, 0x0224},
        {{XK_Pause}, 0x0013},
    };
    for (const ChordCase& c : cases) {
        for (KeySym key : c.keys) {
            input_.Key(key, true);
        }
        for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) {
            input_.Key(*key, false);
        }
        EXPECT_TRUE(WaitFor([&] { return edit_.Value() == c.value; }))
            << "wanted 0x" << std::hex << c.value << ", got 0x" << edit_.Value();
        EXPECT_EQ(edit_.text(), HotkeyEdit::TextOf(c.value));
    }
}

TEST_F(HotkeyEditTest, ShowsTheCombinationByName) {
    edit_.SetValue(0x0373);
    EXPECT_EQ(edit_.text(), QStringLiteral("Ctrl+Shift+F4"));
    edit_.SetValue(0x0478);
    EXPECT_EQ(edit_.text(), QStringLiteral("Alt+F9"));
    edit_.SetValue(0);
    EXPECT_EQ(edit_.text(), QStringLiteral("None"));
}

TEST_F(HotkeyEditTest, BackspaceEmptiesTheBox) {
    edit_.SetValue(0x0373);
    input_.Chord({XK_BackSpace});
    EXPECT_TRUE(WaitFor([&] { return edit_.Value() == 0; }));
    EXPECT_EQ(edit_.text(), QStringLiteral("None"));
}

TEST_F(HotkeyEditTest, ModifiersAloneKeepTheCombination) {
    edit_.SetValue(0x0373);
    input_.Chord({XK_Alt_L});
    input_.Chord({XK_Control_L, XK_Shift_L});
    test::Spin(200);
    EXPECT_EQ(edit_.Value(), 0x0373);
    EXPECT_EQ(edit_.text(), QStringLiteral("Ctrl+Shift+F4"));
}

// The stored value has no room for the Super (Windows) key: a combination
// with it is refused, in plain sight, and the kept one stays.
TEST_F(HotkeyEditTest, CombinationsWithSuperAreRefusedVisibly) {
    const std::vector<std::vector<KeySym>> chords{
        {XK_Super_L, XK_F5},
        {XK_Control_L, XK_Super_L, XK_F6},
        {XK_Super_L},
    };
    for (const auto& keys : chords) {
        edit_.SetValue(0x0373);
        for (KeySym key : keys) {
            input_.Key(key, true);
        }
        EXPECT_TRUE(WaitFor([&] { return edit_.text() == HotkeyEdit::kSuperRefusal; }))
            << "shown while held: " << edit_.text().toStdString();
        EXPECT_EQ(edit_.Value(), 0x0373);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            input_.Key(*key, false);
        }
        EXPECT_TRUE(WaitFor([&] { return edit_.text() == QStringLiteral("Ctrl+Shift+F4"); }))
            << "shown after: " << edit_.text().toStdString();
        EXPECT_EQ(edit_.Value(), 0x0373);
    }
}

TEST_F(HotkeyEditTest, TabMovesOnWithoutChangingTheValue) {
    edit_.SetValue(0x0374);
    input_.Chord({XK_Tab});
    EXPECT_TRUE(WaitFor([&] { return next_.hasFocus(); }));
    EXPECT_EQ(edit_.Value(), 0x0374);
}

}  // namespace
}  // namespace olvane
