#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ConversionReport.h"
#include "ForeignFormats.h"
#include "MacroText.h"

namespace olvane::cli {
namespace {

using test::FromLines;
using test::ToLines;

Macro ReadXnsText(const std::string& text, ConversionReport& report) {
    Macro events;
    TextFormError error;
    EXPECT_TRUE(ReadXns(text, events, report, error))
        << error.line << ":" << error.column << ": " << error.message;
    return events;
}

// "Hello, World!" as a session file has it: X keycodes (evdev + 8), server times.
std::string TypedHelloWorld() {
    const struct {
        int keycode;
        bool shifted;
    } keys[] = {{43, true},  {26, false}, {46, false}, {46, false}, {32, false},
                {59, false}, {65, false}, {25, true},  {32, false}, {27, false},
                {46, false}, {40, false}, {10, true}};
    std::string text = "# typed by hand\ndisplay :0\nfirst-last 0\n";
    unsigned time = 81234500;
    auto line = [&](int type, int keycode) {
        text += "0," + std::to_string(type) + ",0,0,0," + std::to_string(keycode) + ",0," +
                std::to_string(time += 20) + "\n";
    };
    for (const auto& key : keys) {
        if (key.shifted) {
            line(2, 50);
        }
        line(2, key.keycode);
        line(3, key.keycode);
        if (key.shifted) {
            line(3, 50);
        }
    }
    return text;
}

TEST(ForeignFormats, ASessionFileOfTypedKeysPlaysTheKeysOlvaneRecords) {
    ConversionReport report;
    const Macro converted = ReadXnsText(TypedHelloWorld(), report);
    Macro recorded;
    ASSERT_TRUE(LoadMacro(OLVANE_TEST_DATA_DIR "/hello-recorded-on-x11.mac", recorded));
    // The same keys in the same order: message, virtual key, scan code, flags.
    // (Olvane's recording releases Shift before the letter; the order of those
    // two releases is the typist's, not the format's.)
    auto keys = [](const Macro& events) {
        std::multiset<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> downs;
        std::vector<std::uint32_t> presses;
        for (const OlvaneEventMsg& e : events) {
            downs.insert({e.message, e.paramL, e.paramH});
            if (e.message == 0x100) {
                presses.push_back(e.paramL);
            }
        }
        return std::make_pair(downs, presses);
    };
    EXPECT_EQ(keys(converted), keys(recorded));
    EXPECT_EQ(converted.size(), recorded.size());
    EXPECT_EQ(converted.front().time, 0u);  // times count from the first event
    EXPECT_EQ(converted.back().time, 20u * (converted.size() - 1));
    EXPECT_TRUE(report.Empty());
}

TEST(ForeignFormats, SessionFileEventsBecomeRecords) {
    ConversionReport report;
    const Macro events = ReadXnsText(
        "0,4,0,0,1,0,0,1000,later,fields\n"  // a press before any motion: where the pointer is
        "0,6,640,480,0,0,0,1010\n"
        "0,4,0,0,3,0,0,1020\n0,5,0,0,3,0,0,1030\n"
        "0,4,0,0,5,0,0,1040\n0,5,0,0,5,0,0,1040\n"  // a wheel notch is its press
        "0,4,0,0,6,0,0,1050\n0,4,0,0,9,0,0,1060\n"
        "0,4,0,0,12,0,0,1070\n"                       // no such button in a macro
        "0,2,0,0,0,64,0,1080\n0,2,0,0,0,70,0,1090\n"  // left Alt, then F4: system keys
        "0,2,0,0,0,255,0,1100\n"                      // a keycode of no standard key
        "0,7,0,0,0,0,0,1110\n"                        // another event type
        "1,0,0,0,0,0,0,1120\n",                       // a protocol request
        report);
    EXPECT_EQ(ToLines(events),
              "0 down left\n10 move 640,480\n10 down right 640,480\n10 up right 640,480\n"
              "10 wheel down 1 640,480\n10 wheel left 1 640,480\n10 down x2 640,480\n"
              "20 keydown Alt\n10 keydown F4\n");
    EXPECT_EQ(report.Count("press or release of a button beyond 9 (left out)"), 1u);
    EXPECT_EQ(report.Count("key of an X keycode that names no standard key (left out)"), 1u);
    EXPECT_EQ(report.Count("device event of another type than key, button or motion (left out)"),
              1u);
    EXPECT_EQ(report.Count("protocol record other than a device event (left out)"), 1u);
}

// What cnee 3.19 writes where the server has XInput: every event as the
// device that made it (7, with the device's id and name) and keys and buttons
// once more as the master device passed them on (6, at times a millisecond
// later), the settings of the session between comments. Each event is read
// once, from the devices' lines.
TEST(ForeignFormats, XInputLinesAsCneeWritesThemAreReadOnce) {
    ConversionReport report;
    const Macro events = ReadXnsText(
        "##############################################\n"
        "#      Recording limits etc                  #\n"
        "events-to-record        -1\n"
        "all-clients\n"
        "max-threshold 20 \n"
        "device-event-range            2-6 \n"
        "7,2,0,0,0,50,0,3504874,5,Virtual core XTEST keyboard\n"
        "6,2,0,0,0,50,0,3504874,3,Virtual core keyboard\n"
        "7,2,0,0,0,43,0,3504880,5,Virtual core XTEST keyboard\n"
        "6,2,0,0,0,43,0,3504881,3,Virtual core keyboard\n"
        "7,3,0,0,0,50,0,3504887,5,Virtual core XTEST keyboard\n"
        "6,3,0,0,0,50,0,3504887,3,Virtual core keyboard\n"
        "7,3,0,0,0,43,0,3504887,5,Virtual core XTEST keyboard\n"
        "6,3,0,0,0,43,0,3504887,3,Virtual core keyboard\n"
        "7,4,0,0,1,0,0,3504900,4,Virtual core XTEST pointer\n"
        "6,4,0,0,1,0,0,3504900,2,Virtual core pointer\n"
        "7,6,640,512,0,0,0,3504910,4,'Virtual core XTEST pointer'\n"
        "7,5,0,0,1,0,0,3504920,4,Virtual core XTEST pointer\n"
        "6,5,0,0,1,0,0,3504920,2,Virtual core pointer\n"
        // Core events are the same events once more.
        "0,2,0,0,0,31,0,3504930\n",
        report);
    EXPECT_EQ(ToLines(events),
              "0 keydown Shift\n6 keydown H\n7 keyup Shift\n0 keyup H\n13 down left\n"
              "10 move 640,512\n10 up left 640,512\n");
    EXPECT_TRUE(report.Empty());
    // Without devices' lines, the master's; without those, the core events.
    EXPECT_EQ(ToLines(ReadXnsText("6,2,0,0,0,31,0,10,3,Virtual core keyboard\n0,2,0,0,0,32,0,20\n"
                                  "6,3,0,0,0,31,0,30,3,Virtual core keyboard\n",
                                  report)),
              "0 keydown I\n20 keyup I\n");
}

// What is no session file, or a line of one that is wrong: refused at the
// line and column (the whole file, line 0, for want of any device event).
TEST(ForeignFormats, UnreadableSessionFilesAreErrors) {
    const struct {
        std::string text;
        std::size_t line;
        std::size_t column;
        const char* says;
    } cases[] = {
        {"root:x:0:0:root:/root:/bin/bash\n", 1, 1, "not a line of a session file"},
        {"# settings only\n\ndisplay :0\n  Display :0\n", 4, 3, "not a line of a session file"},
        {std::string("SADHU\0\0\1\0\0", 10), 1, 1, "not a line of a session file"},
        {"# settings only\n\ndisplay :0\nall-clients\n", 0, 0, "no device event"},
        {"1,0,0,0,0,0,0,1120\n", 0, 0, "no device event"},
        {"", 0, 0, "no device event"},
        {"0,2,0,0,0,x,0,5\n", 1, 11, "expected a whole number"},
        {"# c\n0,2,0,0,0,38,0\n", 2, 15, "a device event has 8 fields"},
        {"0,2,,0,0,38,0,5\n", 1, 5, "expected a whole number"},
        {"0,6,2147483648,0,0,0,0,5\n", 1, 5, "a position out of the 32-bit range"},
        {"0,6,0,-2147483649,0,0,0,5\n", 1, 7, "a position out of the 32-bit range"},
        {"0,6,0,0,0,0,0,4294967296\n", 1, 15, "a time out of the 32-bit range"},
        {"0,6,0,0,0,0,0,-1\n", 1, 15, "a time out of the 32-bit range"},
    };
    for (const auto& c : cases) {
        Macro events;
        ConversionReport report;
        TextFormError error;
        EXPECT_FALSE(ReadXns(c.text, events, report, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text << ": " << error.message;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << ": " << error.message;
    }
}

TEST(ForeignFormats, MacrosBecomeSessionLines) {
    const Macro events = FromLines(
        "0 keydown Shift\n50 keydown A\n50 keyup A\n0 keyup Shift\n10 down left 5,6\n"
        "1500 up left 5,6\n0 wheel up 2 5,6\n0 wheel left 1 7,8 hwnd=-60\n0 dblclick x2 7,8\n"
        "0 other 0x0030\n0 keydown 0xE8\n");
    ConversionReport xnsReport;
    const std::string xns = WriteXns(events, xnsReport);
    // As XInput reports the XTEST devices' events, which is what a replay plays.
    const std::string keyboard = ",5,Virtual core XTEST keyboard\n";
    const std::string pointer = ",4,Virtual core XTEST pointer\n";
    EXPECT_EQ(
        xns.substr(xns.find("\n7,") + 1),
        "7,2,0,0,0,50,0,0" + keyboard + "7,2,0,0,0,38,0,50" + keyboard + "7,3,0,0,0,38,0,100" +
            keyboard + "7,3,0,0,0,50,0,100" + keyboard + "7,6,5,6,0,0,0,110" + pointer +
            "7,4,0,0,1,0,0,110" + pointer + "7,5,0,0,1,0,0,1610" + pointer + "7,4,0,0,4,0,0,1610" +
            pointer + "7,5,0,0,4,0,0,1610" + pointer + "7,4,0,0,4,0,0,1610" + pointer +
            "7,5,0,0,4,0,0,1610" + pointer + "7,6,7,8,0,0,0,1610" + pointer + "7,4,0,0,7,0,0,1610" +
            pointer + "7,5,0,0,7,0,0,1610" + pointer + "7,4,0,0,9,0,0,1610" + pointer);
    // What it does not carry is named, once per kind.
    EXPECT_EQ(xnsReport.Count(
                  "wheel record of no whole number of notches (written as one notch forward, as "
                  "played)"),
              1u);
    EXPECT_EQ(xnsReport.Count("double-click record (written as a press, as played)"), 1u);
    EXPECT_EQ(xnsReport.Count("record of a message that is no input (left out)"), 1u);
    EXPECT_EQ(xnsReport.Count("key record naming no standard key (left out)"), 1u);
}

TEST(ForeignFormats, SessionLinesWrittenReadBackAsTheMacro) {
    const char* lines =
        "0 move 3,4\n10 keydown Control\n10 keydown RAlt\n5 keyup RAlt\n5 keyup Control\n"
        "10 down middle 3,4\n10 up middle 3,4\n10 wheel right 1 3,4\n10 keydown KpEnter\n";
    ConversionReport report;
    const std::string xns = WriteXns(FromLines(lines), report);
    EXPECT_EQ(ToLines(ReadXnsText(xns, report)), lines);
    EXPECT_TRUE(report.Empty());
}

}  // namespace
}  // namespace olvane::cli
