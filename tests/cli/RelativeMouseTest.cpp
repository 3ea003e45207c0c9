// olvane-cli and relative motion on a real X server, with a client that reads
// the mouse as a game in mouse-look mode does (it holds the pointer and turns
// by XInput 2's raw motion): 'record --mouse relative' records the mouse's
// distances while the game holds the pointer, and a script that 'convert'
// writes of a relative macro gives the game those distances through the real
// xdotool.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "MessageKinds.h"
#include "MotionThrows.h"
#include "OlvaneLib.h"
#include "TempFolder.h"
#include "live/CatWindow.h"
#include "live/CliProcess.h"
#include "support/MouseLookClient.h"
#include "support/TestClient.h"

namespace olvane::cli::test {
namespace {

using olvane::test::MotionsOf;
using olvane::test::Throws;
using x11::test::AsRaw;
using x11::test::MouseLookClient;

class RelativeMouseTest : public ::testing::Test {
protected:
    olvane::test::TempFolder folder_;
};

TEST_F(RelativeMouseTest, RecordWithRelativeMouseHoldsTheDistancesWhileAGameHoldsThePointer) {
    MouseLookClient game;
    ASSERT_TRUE(game.Grab());
    const std::string file = folder_.File("relative.mac");
    CliProcess record(Args({"record", "--mouse", "relative", file}));
    ASSERT_TRUE(record.WaitForOutput("the mouse as relative motion; hold Pause"))
        << record.Output();
    ASSERT_TRUE(record.WaitForOutputMatching("0 events, ")) << record.Output();
    const std::vector<Motion> throws = Throws(30);
    x11::test::TestClient mouse;
    for (const Motion& motion : throws) {
        mouse.MoveBy(motion.dx, motion.dy);
    }
    mouse.Click(1);
    ASSERT_TRUE(Xdotool("key Pause"));
    ASSERT_EQ(record.Wait(), 0) << record.Output();
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    ASSERT_EQ(ReadMacroFile(file.c_str(), &events, &count), 0);
    const std::vector<OlvaneEventMsg> macro(events, events + count);
    FreeMacroEvents(events);
    EXPECT_EQ(MotionsOf(macro), throws);
    ASSERT_EQ(macro.size(), throws.size() + 2);  // and the click, where the pointer was
    EXPECT_EQ(macro[throws.size()].message, kWmLButtonDown);
    EXPECT_TRUE(IsWherePointerIs(macro[throws.size()]));
}

TEST_F(RelativeMouseTest, ScriptsWeWriteOfRelativeMotionTurnAGameByItsDistances) {
    const std::string macro = folder_.File("relative.mac");
    const std::string script = folder_.File("relative.sh");
    const std::vector<Motion> throws = Throws(30);
    std::vector<OlvaneEventMsg> events;
    for (std::size_t i = 0; i < throws.size(); ++i) {
        events.push_back(RelativeMotionRecord(throws[i], static_cast<std::uint32_t>(2 * i)));
    }
    ASSERT_EQ(WriteMacroFile(macro.c_str(), events.data(), static_cast<uint32_t>(events.size())),
              0);
    CliProcess convert(Args({"convert", macro, "-o", script}, false));
    ASSERT_EQ(convert.Wait(), 0);
    EXPECT_EQ(convert.Output().find("relative"), std::string::npos) << convert.Output();
    MouseLookClient game;
    ASSERT_TRUE(game.Grab());
    ASSERT_EQ(std::system(("sh " + script).c_str()), 0);
    game.Sync();
    EXPECT_EQ(game.Raw(), AsRaw(throws));
}

}  // namespace
}  // namespace olvane::cli::test
