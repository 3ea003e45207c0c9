// A macro recorded on the desktop replays into another client with the same
// keys, clicks and places: what a window received while the user worked is
// what it receives again when the recording is played back.

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/EventLog.h"
#include "support/LibraryLoop.h"
#include "support/Terminal.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

TEST(RoundTrip, RecordedInputReplaysAsItWasReceived) {
    const olvane::test::TempFolder temp;
    const std::string path = temp.File("roundtrip.mac");
    TestClient client;
    EventLog log;
    LibraryLoop loop;
    loop.AlsoWatch(log.Fd(), [&log] { log.Pump(); });
    client.Move(640, 500);
    client.Sync();
    loop.RunFor(50);
    log.Clear();

    ASSERT_EQ(RecordTo(path.c_str(), 0, OnFinished), 0);
    const std::vector<ScriptStep> script = {
        {30, [&] { client.Move(150, 160); }},
        {60, [&] { client.Tap(XK_h); }},
        {90,
         [&] {
             client.Key(XK_Shift_L, true);
             client.Tap(XK_i);
             client.Key(XK_Shift_L, false);
         }},
        {120, [&] { client.Move(420, 333); }},
        {150, [&] { client.Click(1); }},
        {180, [&] { client.Click(3); }},
        {210, [&] { client.Click(5); }},
        {240, [&] { client.Move(7, 9); }},
        {260, [&] { client.Button(2, true); }},
        {280, [&] { client.Move(90, 80); }},
        {300, [&] { client.Button(2, false); }},
        {330, [&] { client.Tap(XK_Delete); }},
        {360, [&] { client.Tap(XK_KP_Enter); }},
        {400, [&] { client.Key(XK_Pause, true); }},
        {450, [&] { client.Key(XK_Pause, false); }},
    };
    ASSERT_TRUE(loop.RunUntil([] { return finishedCalls == 1; }, 5000, script));
    loop.RunFor(100);
    client.Sync();
    log.Sync();
    std::vector<std::string> received;
    const std::string pause = std::to_string(client.Keycode(XK_Pause));
    for (const LoggedEvent& event : log.Events()) {
        const std::string described = event.Describe();
        if (described != "key+" + pause && described != "key-" + pause) {
            received.push_back(described);
        }
    }
    ASSERT_GT(received.size(), 20u);

    log.Clear();
    client.Move(640, 500);  // the playback starts from elsewhere
    client.Sync();
    loop.RunFor(50);
    log.Clear();
    ASSERT_EQ(
        PlaybackFrom(path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished, nullptr),
        0);
    ASSERT_TRUE(loop.RunUntil([] { return finishedCalls == 2; }, 5000));
    loop.RunFor(100);
    log.Sync();
    std::vector<std::string> replayed;
    for (const LoggedEvent& event : log.Events()) {
        replayed.push_back(event.Describe());
    }
    EXPECT_EQ(replayed, received);
    std::remove(path.c_str());
}

// Waits (a generous while at most) until the terminal has received `text`.
bool TerminalShows(LibraryLoop& loop, const Terminal& terminal, const std::string& text) {
    return loop.RunUntil([&] { return terminal.Text() == text; }, 5000);
}

// Under a German layout AltGr+q types @. The AltGr that the server's keymap
// offers first sits on a keycode whose evdev code names no key of a PC
// keyboard (the virtual AltGr that tools type with); recorded as Alt by its
// virtual key alone, it replayed as the left Alt, and the q as q.
TEST(RoundTrip, AltGrWithoutAScanCodeTypesTheSameCharacterAgain) {
    ASSERT_EQ(std::system("setxkbmap de"), 0);
    const olvane::test::TempFolder temp;
    const std::string path = temp.File("altgr.mac");
    TestClient client(nullptr, kHandPaceMs);
    const Terminal terminal;
    ASSERT_TRUE(terminal.Ready());
    const unsigned altGr = client.Keycode(XK_ISO_Level3_Shift);
    ASSERT_EQ(altGr, 92u) << "the layout's first AltGr is not the virtual one";
    LibraryLoop loop;
    loop.RunFor(50);

    finishedCalls = 0;
    ASSERT_EQ(RecordTo(path.c_str(), 1, OnFinished), 0);
    const std::vector<ScriptStep> script = {
        {30,
         [&] {
             client.Chord({XK_ISO_Level3_Shift, XK_q});
         }},
        {120, [&] { client.Tap(XK_Return); }},
        {200, [&] { client.Key(XK_Pause, true); }},
        {260, [&] { client.Key(XK_Pause, false); }},
    };
    ASSERT_TRUE(loop.RunUntil([] { return finishedCalls == 1; }, 5000, script));
    ASSERT_TRUE(TerminalShows(loop, terminal, "@\n")) << terminal.Text();

    // Recorded as a real AltGr is on Windows: the right Alt, an extended key.
    OlvaneEventMsg* events = nullptr;
    int32_t count = 0;
    ASSERT_EQ(ReadMacroFile(path.c_str(), &events, &count), 0);
    ASSERT_GT(count, 0);
    const OlvaneEventMsg altGrDown = events[0];
    FreeMacroEvents(events);
    EXPECT_EQ(altGrDown.paramL, 0x3812u);
    EXPECT_EQ(altGrDown.paramH, 0x8001u);

    ASSERT_EQ(
        PlaybackFrom(path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished, nullptr),
        0);
    ASSERT_TRUE(loop.RunUntil([] { return finishedCalls == 2; }, 5000));
    EXPECT_TRUE(TerminalShows(loop, terminal, "@\n@\n")) << terminal.Text();
    client.Sync();
    EXPECT_EQ(client.KeysDown(), "");
}

}  // namespace
}  // namespace olvane::x11::test
