// Macros recorded on the other platform play the same keys here. Both files
// hold "Hello, World!" typed by xdotool: one recorded by this layer on Xvfb, one
// by the Windows layer under Wine. And relative macros turn the same counts:
// each holds Throws(60) with a right click among them, recorded in relative
// mode, on Xvfb from XTEST's relative motion and under Wine from SendInput's.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>
#include <vector>

#include "MotionThrows.h"
#include "OlvaneLib.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
#include "support/MouseLookClient.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

std::string DataFile(const char* name) {
    return std::string(OLVANE_TEST_DATA_DIR) + "/" + name;
}

std::vector<std::string> PlayInto(EventLog& log, LibraryLoop& loop, const std::string& path) {
    log.Clear();
    finishedCalls = 0;
    // Own speed: what is compared is what arrives, not how fast it was typed.
    EXPECT_EQ(
        PlaybackFrom(path.c_str(), OlvanePlaybackOptions{false, false, 5, 0}, OnFinished, nullptr),
        0)
        << path;
    EXPECT_TRUE(loop.RunUntil([] { return finishedCalls > 0; }, 10000, {})) << path;
    loop.RunFor(100);
    log.Sync();
    return log.KeysAndButtons();
}

TEST(Portability, MacrosRecordedOnX11AndOnWindowsPlayTheSameKeys) {
    EventLog log;
    TestClient client;
    LibraryLoop loop;
    loop.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    loop.RunFor(50);

    const std::vector<std::string> fromX11 =
        PlayInto(log, loop, DataFile("hello-recorded-on-x11.mac"));
    const std::vector<std::string> fromWindows =
        PlayInto(log, loop, DataFile("hello-recorded-on-windows.mac"));

    // The presses spell the text; three of them under Shift (H, W and !).
    std::vector<std::string> presses;
    for (const std::string& entry : fromX11) {
        if (entry.rfind("key+", 0) == 0) {
            presses.push_back(entry);
        }
    }
    const auto press = [&client](unsigned long keysym) {
        return "key+" + std::to_string(client.Keycode(keysym));
    };
    const std::string shift = press(XK_Shift_L);
    const std::vector<std::string> expected = {
        shift,           press(XK_h),     press(XK_e), press(XK_l), press(XK_l), press(XK_o),
        press(XK_comma), press(XK_space), shift,       press(XK_w), press(XK_o), press(XK_r),
        press(XK_l),     press(XK_d),     shift,       press(XK_1),
    };
    EXPECT_EQ(presses, expected);
    EXPECT_EQ(fromX11.size(), 32u);  // every press has its release
    EXPECT_EQ(fromX11, fromWindows);
}

TEST(Portability, RelativeMacrosRecordedOnX11AndOnWindowsTurnTheSameCounts) {
    MouseLookClient game;
    ASSERT_TRUE(game.Grab());
    LibraryLoop loop;
    loop.AlsoWatch(game.Fd(), [&game] { game.Pump(); });
    const std::vector<RawDistance> throws = AsRaw(olvane::test::Throws(60));
    for (const char* name : {"relative-recorded-on-x11.mac", "relative-recorded-on-windows.mac"}) {
        SCOPED_TRACE(name);
        game.Clear();
        finishedCalls = 0;
        ASSERT_EQ(PlaybackFrom(DataFile(name).c_str(), OlvanePlaybackOptions{true, false, 0, 0},
                               OnFinished, nullptr),
                  0);
        ASSERT_TRUE(loop.RunUntil([] { return finishedCalls > 0; }, 10000, {}));
        game.Sync();
        EXPECT_EQ(game.Raw(), throws);
        EXPECT_EQ(game.Presses(), (std::vector<unsigned>{3}));
    }
}

}  // namespace
}  // namespace olvane::x11::test
