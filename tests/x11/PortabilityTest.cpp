// Macros recorded on the other platform play the same keys here. Both files
// hold "Hello, World!" typed by xdotool: one recorded by this layer on Xvfb, one
// by the Windows layer under Wine.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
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

}  // namespace
}  // namespace olvane::x11::test
