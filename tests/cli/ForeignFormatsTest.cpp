#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ConversionReport.h"
#include "ForeignFormats.h"
#include "KeyNames.h"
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

Macro ReadScriptText(const std::string& text, ConversionReport& report) {
    Macro events;
    TextFormError error;
    EXPECT_TRUE(ReadInputScript(text, events, report, error))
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

TEST(ForeignFormats, AFileWithoutDeviceEventsIsNoSessionFile) {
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

TEST(ForeignFormats, UnreadableSessionLinesAreErrors) {
    const struct {
        const char* text;
        std::size_t line;
        std::size_t column;
    } cases[] = {
        {"0,2,0,0,0,x,0,5\n", 1, 11},          {"# c\n0,2,0,0,0,38,0\n", 2, 15},
        {"0,2,,0,0,38,0,5\n", 1, 5},           {"0,6,2147483648,0,0,0,0,5\n", 1, 5},
        {"0,6,0,-2147483649,0,0,0,5\n", 1, 7}, {"0,6,0,0,0,0,0,4294967296\n", 1, 15},
        {"0,6,0,0,0,0,0,-1\n", 1, 15},
    };
    for (const auto& c : cases) {
        Macro events;
        ConversionReport report;
        TextFormError error;
        EXPECT_FALSE(ReadXns(c.text, events, report, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text << ": " << error.message;
    }
}

TEST(ForeignFormats, MacrosBecomeSessionLinesAndScripts) {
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
    ConversionReport scriptReport;
    const std::string script = WriteInputScript(events, scriptReport);
    EXPECT_EQ(script.substr(script.find("xdotool")),
              "xdotool keydown Shift_L\nsleep 0.050\nxdotool keydown a\nsleep 0.050\n"
              "xdotool keyup a\nxdotool keyup Shift_L\nsleep 0.010\nxdotool mousemove 5 6\n"
              "xdotool mousedown 1\nsleep 1.500\nxdotool mouseup 1\nxdotool click --repeat 2 4\n"
              "xdotool mousemove 7 8\nxdotool click 7\nxdotool mousedown 9\n");
    // What neither carries is named, once per kind.
    for (const ConversionReport* report : {&xnsReport, &scriptReport}) {
        EXPECT_EQ(report->Count("wheel record of no whole number of notches (written as one notch "
                                "forward, as played)"),
                  1u);
        EXPECT_EQ(report->Count("double-click record (written as a press, as played)"), 1u);
        EXPECT_EQ(report->Count("record of a message that is no input (left out)"), 1u);
    }
    EXPECT_EQ(xnsReport.Count("key record naming no standard key (left out)"), 1u);
    EXPECT_EQ(scriptReport.Count("key without an X keysym name (left out)"), 1u);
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

TEST(ForeignFormats, ScriptCommandsBecomeRecords) {
    const struct {
        const char* script;
        const char* lines;
        const char* note;  // the one thing the report names, if any
    } cases[] = {
        {"xdotool keydown Shift_L\nsleep 0.050\nxdotool keydown a\nxdotool keyup a\n",
         "0 keydown Shift\n50 keydown A\n0 keyup A\n", nullptr},
        // Keys off their code's usual position, by their own keysym.
        {"xdotool keydown KP_Enter\nxdotool keyup Shift_R\nxdotool keydown Control_R\n",
         "0 keydown KpEnter\n0 keyup RShift\n0 keydown RControl\n", nullptr},
        // Sleeps add up, the first gap too; gaps are whole milliseconds.
        {"sleep 1\nsleep 0.25\nsleep 0.005\nxdotool keydown space\nsleep 2147483.647\n"
         "xdotool keyup space\n",
         "1255 keydown Space\n2147483647 keyup Space\n", nullptr},
        {"xdotool mousemove 5 6\nxdotool mousedown 1\nsleep 1.500\nxdotool mouseup 1\n"
         "xdotool click --repeat 2 4\nxdotool mousemove -7 8\nxdotool click 7\nxdotool click 5\n"
         "xdotool click --repeat 100 6\nxdotool mousedown 9\nxdotool mouseup 8\n"
         "xdotool mousedown 2\nxdotool mousedown 3\n",
         "0 move 5,6\n0 down left 5,6\n1500 up left 5,6\n0 wheel up 2 5,6\n0 move -7,8\n"
         "0 wheel right 1 -7,8\n0 wheel down 1 -7,8\n0 wheel left 100 -7,8\n0 down x2 -7,8\n"
         "0 up x1 -7,8\n0 down middle -7,8\n0 down right -7,8\n",
         nullptr},
        // What a shell skips, and the script's own "#!" and set -e lines.
        {"#!/bin/sh\r\n# a comment\r\nset -e\r\n\r\n  xdotool\tkeyup a  # why\r\n  \n",
         "0 keyup A\n", nullptr},
        {"xdotool mousedown 3\nxdotool mousemove 1 2\n", "0 down right 0,0\n0 move 1,2\n",
         "button before any pointer position (placed at 0,0)"},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        ConversionReport report;
        EXPECT_EQ(ToLines(ReadScriptText(c.script, report)), c.lines) << c.script;
        EXPECT_EQ(report.Empty(), c.note == nullptr) << c.script;
        if (c.note != nullptr) {
            EXPECT_EQ(report.Count(c.note), 1u) << c.script;
        }
    }
}

TEST(ForeignFormats, ScriptKeysTakeTheirMessageFromAltAndControlBeforeThem) {
    ConversionReport report;
    const Macro events = ReadScriptText(
        "xdotool keydown Alt_L\nxdotool keydown F4\nxdotool keyup F4\nxdotool keyup Alt_L\n"
        "xdotool keydown Control_L\nxdotool keydown Alt_L\nxdotool keydown x\n",
        report);
    std::vector<std::uint32_t> messages;
    for (const OlvaneEventMsg& event : events) {
        messages.push_back(event.message);
    }
    EXPECT_EQ(messages,
              (std::vector<std::uint32_t>{0x104, 0x104, 0x105, 0x105, 0x100, 0x100, 0x100}));
}

TEST(ForeignFormats, EveryKeyTheScriptNamesReadsBackAsThatKey) {
    std::set<const KeyName*> named;
    for (unsigned vk = 0; vk < 256; ++vk) {
        for (unsigned scan = 0; scan < 256; ++scan) {
            for (const bool extended : {false, true}) {
                const KeyName* key = NameOfKey(static_cast<std::uint8_t>(vk),
                                               {static_cast<std::uint8_t>(scan), extended});
                if (key != nullptr && !key->keysym.empty()) {
                    named.insert(key);
                }
            }
        }
    }
    ASSERT_GT(named.size(), 100u);  // letters, digits, F and keypad keys, and the rest
    for (const KeyName* key : named) {
        EXPECT_EQ(KeyByKeysym(key->keysym), key) << key->keysym;
    }
}

TEST(ForeignFormats, UnreadableScriptLinesAreErrors) {
    const struct {
        const char* text;
        std::size_t line;
        std::size_t column;
        const char* says;
    } cases[] = {
        {"xdotool type hello\n", 1, 9, "unknown command 'type'"},
        {"xdotool --sync mousemove 1 1\n", 1, 9, "unknown command '--sync'"},
        {"xdotool\n", 1, 8, "missing the command"},
        {"xdotool keydown A\n", 1, 17, "unknown key 'A'"},  // a keysym the writer never writes
        {"xdotool keydown Shift\n", 1, 17, "unknown key 'Shift'"},  // the text form's name
        {"xdotool keydown\n", 1, 16, "missing the key's X keysym name"},
        {"xdotool keyup a b\n", 1, 17, "unexpected 'b'"},
        {"xdotool mousemove 5\n", 1, 20, "missing Y"},
        {"xdotool mousemove 5 2147483648\n", 1, 21, "expected Y"},
        {"xdotool mousemove 5,6\n", 1, 19, "expected X"},
        {"xdotool mousedown 4\n", 1, 19, "(a wheel: click)"},
        {"xdotool mouseup 10\n", 1, 17, "expected the button (1, 2, 3, 8, 9)"},
        {"xdotool click 1\n", 1, 15, "expected the wheel button"},
        {"xdotool click --repeat 101 4\n", 1, 24, "expected the notches (1 to 100)"},
        {"xdotool click --repeat 0 4\n", 1, 24, "expected the notches"},
        {"xdotool click --repeat 2\n", 1, 25, "missing the wheel button"},
        {"xdotool click 4 --repeat 2\n", 1, 17, "unexpected '--repeat'"},
        {"set -e\n\nset -u\n", 3, 5, "only 'set -e' is read"},
        {"set\n", 1, 4, "missing -e"},
        {"echo hi\n", 1, 1, "expected 'xdotool', 'sleep' or 'set -e', found 'echo'"},
        {"xdotool keydown a\r\nsleep 1.5s\r\n", 2, 7, "expected the seconds"},
        {"sleep -1\n", 1, 7, "expected the seconds"},
        {"sleep .5\n", 1, 7, "expected the seconds"},
        {"sleep 0.0001\n", 1, 7, "expected the seconds"},
        {"sleep 2147483.648\n", 1, 7, "expected the seconds"},
        {"sleep 1.\n", 1, 7, "expected the seconds"},
        {"sleep 1..5\n", 1, 7, "expected the seconds"},
        {"sleep 123456789012345678901234\n", 1, 7, "expected the seconds"},
        {"sleep\n", 1, 6, "missing the seconds"},
        {"sleep 1 2\n", 1, 9, "unexpected '2'"},
    };
    for (const auto& c : cases) {
        Macro events;
        ConversionReport report;
        TextFormError error;
        EXPECT_FALSE(ReadInputScript(c.text, events, report, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text << ": " << error.message;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << ": " << error.message;
    }
}

// What a script carries comes back as it was: keys at their names' positions
// with their system-key messages, moves, buttons where the pointer is, whole
// wheel notches, and gaps from the first event on.
TEST(ForeignFormats, ScriptsWrittenReadBackAsTheMacro) {
    const char* lines =
        "0 keydown Shift\n20 keydown H\n21 keyup Shift\n0 keyup H\n5 keydown Alt\n"
        "10 keydown F4\n10 keyup F4\n0 keyup Alt\n1000 move 300,-40\n8 down left 300,-40\n"
        "90 up left 300,-40\n0 wheel down 3 300,-40\n4 move 2,2\n0 down x1 2,2\n"
        "0 up x1 2,2\n0 wheel right 100 2,2\n3 keydown KpEnter\n3 keyup KpEnter\n"
        "2147483647 keydown RWin\n1 keyup RWin\n";
    ConversionReport report;
    const std::string script = WriteInputScript(FromLines(lines), report);
    EXPECT_EQ(ToLines(ReadScriptText(script, report)), lines);
    EXPECT_TRUE(report.Empty());
}

}  // namespace
}  // namespace olvane::cli
