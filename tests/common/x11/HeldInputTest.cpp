// The held-input query against a real X server: a key or button that another
// client holds down is seen as held, and as released once it goes up.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "x11/X11HeldInput.h"

namespace olvane {
namespace {

bool Xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// The server takes the other client's events in its own time: ask until the
// answer is the one expected, or give up after a generous while.
bool Becomes(HeldInput& held, bool down) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (held.AnyDown() != down) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

struct Held {
    const char* name;
    const char* press;
    const char* release;
};

void PrintTo(const Held& held, std::ostream* out) {
    *out << held.press;
}

class HeldInputOnDisplay : public ::testing::TestWithParam<Held> {};

TEST_P(HeldInputOnDisplay, SeesWhatIsDownAndWhenItIsUp) {
    auto held = OpenX11HeldInput();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(Becomes(*held, false)) << "something is held before the test";
    ASSERT_TRUE(Xdotool(GetParam().press));
    EXPECT_TRUE(Becomes(*held, true));
    // Still held a while later: the answer is the state, not an event seen once.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(held->AnyDown());
    ASSERT_TRUE(Xdotool(GetParam().release));
    EXPECT_TRUE(Becomes(*held, false));
}

INSTANTIATE_TEST_SUITE_P(KeysAndButtons, HeldInputOnDisplay,
                         ::testing::Values(Held{"Letter", "keydown a", "keyup a"},
                                           Held{"Modifier", "keydown shift", "keyup shift"},
                                           Held{"HotKeyChord", "keydown ctrl+shift+F5",
                                                "keyup F5 keyup shift keyup ctrl"},
                                           Held{"LeftButton", "mousedown 1", "mouseup 1"},
                                           Held{"RightButton", "mousedown 3", "mouseup 3"}),
                         [](const ::testing::TestParamInfo<Held>& param) {
                             return std::string(param.param.name);
                         });

// A chord is held until its last key is up.
TEST(HeldInput, OneKeyOfAChordStillHeldIsStillHeld) {
    auto held = OpenX11HeldInput();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(Xdotool("keydown ctrl+shift+F5"));
    ASSERT_TRUE(Becomes(*held, true));
    ASSERT_TRUE(Xdotool("keyup F5 keyup shift"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(held->AnyDown());
    ASSERT_TRUE(Xdotool("keyup ctrl"));
    EXPECT_TRUE(Becomes(*held, false));
}

TEST(HeldInput, NoServerNoQuery) {
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":none", 1);
    EXPECT_EQ(OpenX11HeldInput(), nullptr);
    setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace olvane
