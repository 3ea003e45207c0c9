// Shell scripts of the command-line input tool: written as one chained call
// with keys named as the layout in use names them, read as convert writes
// them and as people write them, and refused where a macro cannot hold them.

#include <gtest/gtest.h>

#include <set>

#include "ConversionReport.h"
#include "ForeignFormats.h"
#include "KeyNames.h"
#include "KeyboardLayout.h"
#include "MacroText.h"
#include "keys/KeyPositions.h"

namespace olvane::cli {
namespace {

using test::FromLines;
using test::ToLines;

Macro ReadScript(const std::string& text, const KeyboardLayout& layout = UsLayout()) {
    Macro events;
    ConversionReport report;
    TextFormError error;
    EXPECT_TRUE(ReadInputScript(text, layout, events, report, error))
        << error.line << ":" << error.column << ": " << error.message;
    EXPECT_TRUE(report.Empty());
    return events;
}

// The chained commands of a script, one a line, without the tool's name.
std::string Commands(const std::string& script) {
    std::string commands;
    const std::size_t call = script.find("xdotool \\\n");
    for (std::size_t at = call == std::string::npos ? script.size() : call + 10;
         at < script.size();) {
        const std::size_t end = script.find('\n', at);
        std::string line = script.substr(at, end - at);
        at = end == std::string::npos ? script.size() : end + 1;
        line = line.substr(line.find_first_not_of(' '));
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, " \\") == 0) {
            line.resize(line.size() - 2);
        }
        commands += line + "\n";
    }
    return commands;
}

// A layout that is not the US one, as far as the tests need: the keys at the
// US Y and Z swap places (as on a German keyboard), the key right of L types
// o-umlaut, and '@' is AltGr with Q.
class SwappedLayout final : public KeyboardLayout {
public:
    std::optional<KeyStroke> KeyOfCharacter(char32_t character) const override {
        if (character == U'\u00F6') {
            return KeyStroke{{0x27, false}, 0xBA, false, false};
        }
        if (character == '@') {
            return KeyStroke{{0x10, false}, 'Q', false, true};
        }
        return UsLayout().KeyOfCharacter(Swap(character));
    }
    std::optional<KeyStroke> KeyOfKeysym(std::string_view name) const override {
        if (name == "odiaeresis") {
            return KeyOfCharacter(U'\u00F6');
        }
        if (name.size() == 1) {
            return KeyOfCharacter(static_cast<char32_t>(name[0]));
        }
        return UsLayout().KeyOfKeysym(name);
    }
    std::string KeysymAt(keys::ScanCode scan) const override {
        if (scan == keys::ScanCode{0x27, false}) {
            return "odiaeresis";
        }
        const std::string us = UsLayout().KeysymAt(scan);
        return us == "y" ? "z" : us == "z" ? "y" : us;
    }

private:
    static char32_t Swap(char32_t c) {
        switch (c) {
            case 'y':
                return 'z';
            case 'z':
                return 'y';
            case 'Y':
                return 'Z';
            case 'Z':
                return 'Y';
            default:
                return c;
        }
    }
};

TEST(InputScript, MacrosBecomeOneChainedCall) {
    const Macro events = FromLines(
        "0 keydown Shift\n50 keydown A\n50 keyup A\n0 keyup Shift\n10 down left 5,6\n"
        "1500 up left 5,6\n0 wheel up 2 5,6\n0 wheel left 1 7,8 hwnd=-60\n0 dblclick x2 7,8\n"
        "0 other 0x0030\n0 keydown 0xE8\n0 down right\n3 up right\n");
    ConversionReport report;
    const std::string script = WriteInputScript(events, UsLayout(), report);
    EXPECT_EQ(script.substr(0, 10), "#!/bin/sh\n");
    EXPECT_EQ(Commands(script),
              "keydown --delay 0 Shift_L\nsleep 0.050\nkeydown --delay 0 a\nsleep 0.050\nkeyup "
              "--delay 0 a\nkeyup --delay 0 Shift_L\n"
              "sleep 0.010\nmousemove 5 6\nmousedown 1\nsleep 1.500\nmouseup 1\n"
              "click --repeat 2 4\nmousemove 7 8\nclick 7\nmousedown 9\nmousedown 3\n"
              "sleep 0.003\nmouseup 3\n");
    // The one call is the last line: nothing after it.
    EXPECT_EQ(script.back(), '\n');
    EXPECT_EQ(script.find("xdotool"), script.rfind("xdotool"));
    // What it does not carry is named, once per kind.
    EXPECT_EQ(report.Count("wheel record of no whole number of notches (written as one notch "
                           "forward, as played)"),
              1u);
    EXPECT_EQ(report.Count("double-click record (written as a press, as played)"), 1u);
    EXPECT_EQ(report.Count("record of a message that is no input (left out)"), 1u);
    EXPECT_EQ(report.Count("key without an X keysym name (left out)"), 1u);
}

TEST(InputScript, AnEmptyMacroIsAScriptThatDoesNothing) {
    ConversionReport report;
    const std::string script = WriteInputScript({}, UsLayout(), report);
    EXPECT_EQ(script.find("xdotool"), std::string::npos);
    EXPECT_TRUE(ReadScript(script).empty());
}

// The keys of a macro are played by their positions; the script names them by
// what the layout types there, which is what the tool presses them by.
TEST(InputScript, KeysAreNamedAsTheLayoutInUseTypesThem) {
    const Macro events = FromLines(
        "0 keydown Y\n0 keyup Y\n0 keydown Z\n0 keyup Z\n0 keydown Semicolon\n"
        "0 keyup Semicolon\n0 keydown Z scan=0x15\n");
    ConversionReport report;
    const SwappedLayout swapped;
    EXPECT_EQ(Commands(WriteInputScript(events, swapped, report)),
              "keydown --delay 0 z\nkeyup --delay 0 z\nkeydown --delay 0 y\nkeyup --delay 0 "
              "y\nkeydown --delay 0 odiaeresis\nkeyup --delay 0 odiaeresis\n"
              "keydown --delay 0 z\n");
    EXPECT_EQ(Commands(WriteInputScript(events, UsLayout(), report)),
              "keydown --delay 0 y\nkeyup --delay 0 y\nkeydown --delay 0 z\nkeyup --delay 0 "
              "z\nkeydown --delay 0 semicolon\nkeyup --delay 0 semicolon\n"
              "keydown --delay 0 y\n");
    // Read back on the same layout, each is the key at the same place.
    EXPECT_EQ(ToLines(ReadScript(WriteInputScript(events, swapped, report), swapped)),
              "0 keydown Y\n0 keyup Y\n0 keydown Z\n0 keyup Z\n0 keydown Semicolon\n"
              "0 keyup Semicolon\n0 keydown Y\n");
}

TEST(InputScript, EveryKeyOfTheUsLayoutComesBackAtItsPlace) {
    std::set<std::string> named;
    for (unsigned code = 1; code < 0x80; ++code) {
        for (const bool extended : {false, true}) {
            const keys::ScanCode scan{static_cast<std::uint8_t>(code), extended};
            const std::string keysym = UsLayout().KeysymAt(scan);
            // Keys beyond the US keyboard's own (a second backslash key)
            // read back at the US one.
            if (keysym.empty() || UsualScanCode(keys::VkOfScanCode(scan)) != scan) {
                continue;
            }
            named.insert(keysym);
            const std::optional<KeyStroke> key = UsLayout().KeyOfKeysym(keysym);
            ASSERT_TRUE(key) << keysym;
            EXPECT_EQ(key->scan, scan) << keysym;
            EXPECT_FALSE(key->shift || key->altGr) << keysym;
        }
    }
    EXPECT_GT(named.size(), 100u);  // letters, digits, punctuation, F, keypad and the rest
}

TEST(InputScript, CommandsBecomeRecords) {
    const struct {
        const char* script;
        const char* lines;
    } cases[] = {
        // As convert writes them: one chained call over joined lines.
        {"#!/bin/sh\nset -e\nxdotool \\\n    keydown Shift_L \\\n    sleep 0.050 \\\n"
         "    keydown a \\\n    keyup a\n",
         "0 keydown Shift\n50 keydown A\n0 keyup A\n"},
        // Keys off their code's usual position, by their own keysym.
        {"xdotool keydown KP_Enter\nxdotool keyup Shift_R\nxdotool keydown Control_R\n",
         "0 keydown KpEnter\n0 keyup RShift\n0 keydown RControl\n"},
        // Sleeps add up, the first gap too; gaps are whole milliseconds.
        {"sleep 1\nsleep 0.25\nsleep 0.005\nxdotool keydown space\nsleep 2147483.647\n"
         "xdotool keyup space\n",
         "1255 keydown Space\n2147483647 keyup Space\n"},
        {"xdotool mousemove 5 6\nxdotool mousedown 1\nsleep 1.500\nxdotool mouseup 1\n"
         "xdotool click --repeat 2 4\nxdotool mousemove -7 8\nxdotool click 7\nxdotool click 5\n"
         "xdotool click --repeat 100 6\nxdotool mousedown 9\nxdotool mouseup 8\n"
         "xdotool mousedown 2\nxdotool mousedown 3\n",
         "0 move 5,6\n0 down left 5,6\n1500 up left 5,6\n0 wheel up 2 5,6\n0 move -7,8\n"
         "0 wheel right 1 -7,8\n0 wheel down 1 -7,8\n0 wheel left 100 -7,8\n0 down x2 -7,8\n"
         "0 up x1 -7,8\n0 down middle -7,8\n0 down right -7,8\n"},
        // What a shell skips, and the script's own "#!" and set -e lines.
        {"#!/bin/sh\r\n# a comment\r\nset -e\r\n\r\n  xdotool\tkeyup a  # why\r\n  \n",
         "0 keyup A\n"},
        // Buttons before any move, and after a move by a distance, are where
        // the pointer is.
        {"xdotool click 3 mousemove 1 2 click 1\nxdotool mousemove_relative -- -5 10 click 2\n",
         "0 down right\n12 up right\n0 move 1,2\n0 down left 1,2\n12 up left 1,2\n"
         "0 moveby -5,10\n0 down middle\n12 up middle\n"},
        // A chord: its keys down in order and up in reverse, the tool's names
        // and the text form's and X's alike; keystrokes 12 ms apart.
        {"xdotool key ctrl+c ctrl+shift+Prior Return\n",
         "0 keydown Control\n0 keydown C\n6 keyup C\n0 keyup Control\n6 keydown Control\n"
         "0 keydown Shift\n0 keydown PageUp\n6 keyup PageUp\n0 keyup Shift\n0 keyup Control\n"
         "6 keydown Enter\n6 keyup Enter\n"},
        {"xdotool key --delay 100 super a keydown alt keyup alt\n",
         "0 keydown LWin\n50 keyup LWin\n50 keydown A\n50 keyup A\n0 keydown Alt\n"
         "0 keyup Alt\n"},
        // Text as the layout types it, Shift where it wants it; quoted as sh
        // quotes, its words joined; the rest of the chain is text.
        {"xdotool type --delay 20 'Hi, '\"x\"\\!  sleep\n",
         "0 keydown Shift\n0 keydown H\n10 keyup H\n0 keyup Shift\n10 keydown I\n10 keyup I\n"
         "10 keydown Comma\n10 keyup Comma\n10 keydown Space\n10 keyup Space\n10 keydown X\n"
         "10 keyup X\n10 keydown Shift\n0 keydown 1\n10 keyup 1\n0 keyup Shift\n10 keydown S\n"
         "10 keyup S\n10 keydown L\n10 keyup L\n10 keydown E\n10 keyup E\n10 keydown E\n"
         "10 keyup E\n10 keydown P\n10 keyup P\n"},
        {"exec xdotool keydown A keyup A; sleep 0.5; xdotool sleep 0.5 key --sync a\n",
         "0 keydown Shift\n0 keydown A\n0 keyup A\n0 keyup Shift\n1000 keydown A\n6 keyup A\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToLines(ReadScript(c.script)), c.lines) << c.script;
    }
}

TEST(InputScript, TypedTextAndKeysFollowTheLayout) {
    const SwappedLayout swapped;
    // The rest of the chain after type is text.
    EXPECT_EQ(ToLines(ReadScript("xdotool type 'z\xC3\xB6@'\n", swapped)),
              "0 keydown Y\n6 keyup Y\n6 keydown Semicolon\n6 keyup Semicolon\n6 keydown RAlt\n"
              "0 keydown Q\n6 keyup Q\n0 keyup RAlt\n");
    EXPECT_EQ(ToLines(ReadScript("xdotool key ctrl+z\n", swapped)),
              "0 keydown Control\n0 keydown Y\n6 keyup Y\n0 keyup Control\n");
}

TEST(InputScript, KeysTakeTheirMessageFromAltAndControlBeforeThem) {
    const Macro events = ReadScript(
        "xdotool keydown Alt_L\nxdotool keydown F4\nxdotool keyup F4\nxdotool keyup Alt_L\n"
        "xdotool keydown Control_L\nxdotool keydown Alt_L\nxdotool keydown x\n");
    std::vector<std::uint32_t> messages;
    for (const OlvaneEventMsg& event : events) {
        messages.push_back(event.message);
    }
    EXPECT_EQ(messages,
              (std::vector<std::uint32_t>{0x104, 0x104, 0x105, 0x105, 0x100, 0x100, 0x100}));
}

TEST(InputScript, WhatAMacroCannotHoldIsAnErrorAtItsPlace) {
    const struct {
        const char* text;
        std::size_t line;
        std::size_t column;
        const char* says;
    } cases[] = {
        {"xdotool search --name gdb key ctrl+c\n", 1, 9, "'search' is not carried by a macro"},
        {"xdotool key --window 123 a\n", 1, 13, "'--window' is not carried by a macro"},
        {"xdotool windowactivate\n", 1, 9, "'windowactivate' is not carried"},
        {"xdotool type --clearmodifiers hi\n", 1, 14, "'--clearmodifiers' is not carried"},
        {"xdotool mousemove --polar 90 100\n", 1, 19, "'--polar' is not carried"},
        {"xdotool mousemove restore\n", 1, 19, "'mousemove restore' is not carried"},
        {"xdotool frob\n", 1, 9, "unknown command 'frob'"},
        {"xdotool key --frob a\n", 1, 13, "unknown option '--frob'"},
        {"xdotool\n", 1, 8, "missing the command"},
        {"xdotool key\n", 1, 12, "missing the key"},
        {"xdotool key sleep 1\n", 1, 13, "missing the key before 'sleep'"},
        {"xdotool keydown Retrun\n", 1, 17, "unknown key 'Retrun' (did you mean Return?)"},
        {"xdotool key ctrl+\n", 1, 13, "missing a key in 'ctrl+'"},
        {"xdotool type\n", 1, 13, "missing the text to type"},
        {"xdotool type '\xC3\xA4'\n", 1, 14, "no key of the keyboard layout types '\xC3\xA4'"},
        {"xdotool type '\xC3'\n", 1, 14, "not UTF-8"},
        {"xdotool mousemove 5\n", 1, 20, "missing Y"},
        {"xdotool mousemove 5 2147483648\n", 1, 21, "expected Y"},
        {"xdotool mousemove 5,6\n", 1, 19, "expected X"},
        {"xdotool mousedown 4\n", 1, 19, "a wheel (4) turns with click"},
        {"xdotool mouseup 10\n", 1, 17, "expected the button (1 to 9)"},
        {"xdotool click --repeat 101 4\n", 1, 24, "expected the repeat count (1 to 100)"},
        {"xdotool click --repeat 2\n", 1, 25, "missing the button"},
        {"xdotool click 4 --repeat 2\n", 1, 17, "unknown command '--repeat'"},
        {"set -e\n\nset -u\n", 3, 5, "only 'set -e' is read"},
        {"set\n", 1, 4, "missing -e"},
        {"echo hi\n", 1, 1, "expected 'xdotool', 'sleep' or 'set -e', found 'echo'"},
        {"xdotool key a | cat\n", 1, 15, "shell syntax that is not read: '|'"},
        {"xdotool type \"$HOME\"\n", 1, 15, "shell syntax that is not read: '$'"},
        {"xdotool type 'open\n", 1, 14, "a quote that does not end"},
        {"xdotool keydown a\r\nsleep 1.5s\r\n", 2, 7, "expected the seconds"},
        {"sleep -1\n", 1, 7, "expected the seconds"},
        {"sleep .5\n", 1, 7, "expected the seconds"},
        {"sleep 0.0001\n", 1, 7, "expected the seconds"},
        {"sleep 2147483.648\n", 1, 7, "expected the seconds"},
        {"sleep 1.\n", 1, 7, "expected the seconds"},
        {"sleep 123456789012345678901234\n", 1, 7, "expected the seconds"},
        {"sleep\n", 1, 6, "missing the seconds"},
        {"sleep 1 2\n", 1, 9, "unexpected '2'"},
        {"xdotool \\\n  keydown a \\\n  sleep x\n", 3, 9, "expected the seconds"},
    };
    for (const auto& c : cases) {
        Macro events;
        ConversionReport report;
        TextFormError error;
        EXPECT_FALSE(ReadInputScript(c.text, UsLayout(), events, report, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text << ": " << error.message;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << ": " << error.message;
    }
}

// What a script carries comes back as it was: keys at their names' positions
// with their system-key messages, moves, buttons where the pointer is, whole
// wheel notches, and gaps from the first event on.
TEST(InputScript, ScriptsWrittenReadBackAsTheMacro) {
    const char* lines =
        "0 keydown Shift\n20 keydown H\n21 keyup Shift\n0 keyup H\n5 keydown Alt\n"
        "10 keydown F4\n10 keyup F4\n0 keyup Alt\n3 down left\n4 up left\n1000 move 300,-40\n"
        "8 down left 300,-40\n90 up left 300,-40\n0 wheel down 3 300,-40\n4 move 2,2\n"
        "0 down x1 2,2\n0 up x1 2,2\n0 wheel right 100 2,2\n3 keydown KpEnter\n"
        "3 keyup KpEnter\n2147483647 keydown RWin\n1 keyup RWin\n";
    ConversionReport report;
    const std::string script = WriteInputScript(FromLines(lines), UsLayout(), report);
    EXPECT_EQ(ToLines(ReadScript(script)), lines);
    EXPECT_TRUE(report.Empty());
}

}  // namespace
}  // namespace olvane::cli
