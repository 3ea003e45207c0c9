// One table of key names: the text form's, the X keysym names, the names the
// command-line input tool takes, and near misses suggested.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "KeyNames.h"

namespace olvane::cli {
namespace {

TEST(KeyNames, XKeysymNamesAndTheToolsNamesAreTheSameKeys) {
    const struct {
        const char* given;
        const char* key;
    } cases[] = {
        {"Return", "Enter"},
        {"ctrl", "Control"},
        {"Control_L", "Control"},
        {"Page_Up", "PageUp"},
        {"KP_Enter", "KpEnter"},
        {"Prior", "PageUp"},
        {"Next", "PageDown"},
        {"apostrophe", "Quote"},
        {"Print", "PrintScreen"},
        {"super", "LWin"},
        {"alt", "Alt"},
        {"shift", "Shift"},
        {"meta", "Alt"},
        {"Control_R", "RControl"},
        {"ISO_Level3_Shift", "RAlt"},
        {"BackSpace", "Backspace"},
        {"Escape", "Escape"},
        {"esc", "Escape"},
        {"PgDn", "PageDown"},
        {"space", "Space"},
        {"a", "A"},
        {"F12", "F12"},
        {"KP_7", "Kp7"},
        {"enter", "Enter"},
    };
    for (const auto& c : cases) {
        const KeyName* key = KeyByName(c.given);
        ASSERT_NE(key, nullptr) << c.given;
        EXPECT_EQ(key->name, c.key) << c.given;
    }
}

TEST(KeyNames, UnknownNamesSuggestTheNearest) {
    EXPECT_EQ(UnknownKey("Retrun"), "unknown key 'Retrun' (did you mean Return?)");
    EXPECT_EQ(NearestKeyNames("PageUpp"), (std::vector<std::string>{"PageUp"}));
    EXPECT_EQ(NearestKeyNames("contrl").front(), "Control");
    EXPECT_EQ(UnknownKey("xyzzy-frob"), "unknown key 'xyzzy-frob'");
    EXPECT_EQ(KeyByName(""), nullptr);
    EXPECT_EQ(KeyByName("NoSuchKeyAtAll"), nullptr);
}

// The manual lists the names of the one table, all of them and no others.
TEST(KeyNames, TheManualListsThemAll) {
    std::ifstream in(OLVANE_MAN_PAGE);
    ASSERT_TRUE(in) << OLVANE_MAN_PAGE;
    std::string line;
    bool inSection = false;
    bool inList = false;
    std::set<std::string> listed;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inSection = line == ".SH \"KEY NAMES\"";
            continue;
        }
        if (!inSection || line.rfind(".nh", 0) == 0 || line.rfind(".hy", 0) == 0) {
            continue;
        }
        if (line == ".na" || line == ".ad") {
            inList = line == ".na";
            continue;
        }
        if (!inList) {
            continue;
        }
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            while (!word.empty() && (word.back() == '.' || word.back() == ',')) {
                word.pop_back();
            }
            listed.insert(word);
        }
    }
    const std::vector<std::string_view> names = ListedKeyNames();
    for (const std::string_view name : names) {
        EXPECT_EQ(listed.count(std::string(name)), 1u) << name << " is not in the manual";
    }
    // Every word of the lists is a name, but the aside on the tool's aliases.
    const std::set<std::string> aside = {"(the", "left", "keys", "as", "xdotool", "has", "them)"};
    for (const std::string& word : listed) {
        if (aside.count(word) == 0) {
            EXPECT_NE(KeyByName(word), nullptr) << word << " in the manual names no key";
        }
    }
}

}  // namespace
}  // namespace olvane::cli
