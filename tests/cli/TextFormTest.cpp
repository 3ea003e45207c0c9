#include <gtest/gtest.h>

#include <random>

#include "MacroText.h"
#include "TextForm.h"

namespace olvane::cli {
namespace {

using test::FromLines;
using test::ToLines;

bool operator==(const OlvaneEventMsg& a, const OlvaneEventMsg& b) {
    return a.message == b.message && a.paramL == b.paramL && a.paramH == b.paramH &&
           a.time == b.time && a.hwnd == b.hwnd;
}

std::string Show(const Macro& events) {
    std::string out;
    char line[96];
    for (const OlvaneEventMsg& e : events) {
        std::snprintf(line, sizeof line, "{%#x %#x %#x %u %#x} ", e.message, e.paramL, e.paramH,
                      e.time, e.hwnd);
        out += line;
    }
    return out;
}

constexpr std::uint32_t Neg(std::int64_t value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

struct Case {
    const char* lines;
    Macro records;
};

// Each case both ways: the lines read as the records, and the records write as
// exactly the lines.
const Case kCases[] = {
    {"0 keydown A\n25 keyup A\n", {{0x100, 0x1E41, 1, 0, 0}, {0x101, 0x1E41, 1, 25, 0}}},
    // Alt alone is a system key, its own press and release included; with
    // Control down it is not.
    {"0 keydown Alt\n10 keydown F4\n10 keyup F4\n10 keyup Alt\n",
     {{0x104, 0x3812, 1, 0, 0},
      {0x104, 0x3E73, 1, 10, 0},
      {0x105, 0x3E73, 1, 20, 0},
      {0x105, 0x3812, 1, 30, 0}}},
    {"0 keydown Control\n0 keydown Alt\n0 keydown Delete\n",
     {{0x100, 0x1D11, 1, 0, 0}, {0x100, 0x3812, 1, 0, 0}, {0x100, 0x532E, 0x8001, 0, 0}}},
    {"0 keydown RShift\n0 keydown RControl\n0 keydown KpEnter\n0 keydown KpHome\n",
     {{0x100, 0x3610, 1, 0, 0},
      {0x100, 0x1D11, 0x8001, 0, 0},
      {0x100, 0x1C0D, 0x8001, 0, 0},
      {0x100, 0x4724, 1, 0, 0}}},
    // A key off its US position (a German Z), an unnamed code, a repeat count.
    {"0 keydown Z scan=0x15\n0 keydown 0xE8 scan=0x29 ext=1\n0 keyup A paramH=0x5\n",
     {{0x100, 0x155A, 1, 0, 0}, {0x100, 0x29E8, 0x8001, 0, 0}, {0x101, 0x1E41, 5, 0, 0}}},
    // A recorder that did not follow the system-key rule (Alt counts as down
    // all the same), stray bits.
    {"0 keydown Alt message=0x100\n0 keyup B paramL=0x10003042 hwnd=0x7\n",
     {{0x100, 0x3812, 1, 0, 0}, {0x105, 0x10003042, 1, 0, 7}}},
    {"3 move -5,10\n4 down left 640,512\n0 up right 0,0\n1 dblclick middle 2,3\n",
     {{0x200, Neg(-5), 10, 3, 0},
      {0x201, 640, 512, 7, 0},
      {0x205, 0, 0, 7, 0},
      {0x209, 2, 3, 8, 0}}},
    {"0 down x1 1,2\n0 up x2 1,2\n0 dblclick x1 1,2 hwnd=0x7\n",
     {{0x20B, 1, 2, 0, 1}, {0x20C, 1, 2, 0, 2}, {0x20D, 1, 2, 0, 7}}},
    // Wheels: notches, a fraction of one, none, the most negative delta.
    {"0 wheel up 1 5,5\n0 wheel down 3 5,5\n0 wheel right 2 5,5\n0 wheel left 1 5,5\n",
     {{0x20A, 5, 5, 0, 120},
      {0x20A, 5, 5, 0, Neg(-360)},
      {0x20E, 5, 5, 0, 240},
      {0x20E, 5, 5, 0, Neg(-120)}}},
    {"0 wheel up 0 1,1 hwnd=60\n0 wheel up 0 1,1\n0 wheel down 1 1,1 hwnd=-121\n"
     "0 wheel down 17895697 1,1 hwnd=-2147483648\n",
     {{0x20A, 1, 1, 0, 60},
      {0x20A, 1, 1, 0, 0},
      {0x20A, 1, 1, 0, Neg(-121)},
      {0x20A, 1, 1, 0, 0x80000000u}}},
    // Buttons and wheels where the pointer is at that moment have no position
    // (both coordinates 0x80000000); one coordinate alone is a position.
    {"0 down left\n5 up left hwnd=0x7\n0 wheel down 2\n0 dblclick x2\n"
     "0 down right -2147483648,5\n",
     {{0x201, 0x80000000u, 0x80000000u, 0, 0},
      {0x202, 0x80000000u, 0x80000000u, 5, 7},
      {0x20A, 0x80000000u, 0x80000000u, 5, Neg(-240)},
      {0x20D, 0x80000000u, 0x80000000u, 5, 2},
      {0x204, 0x80000000u, 5, 5, 0}}},
    // Messages that are no input keep every value.
    {"7 other 0x004B\n0 other 0xDEADBEEF paramL=0x1 paramH=0xFFFFFFFF hwnd=0x2\n",
     {{0x4B, 0, 0, 7, 0}, {0xDEADBEEF, 1, 0xFFFFFFFF, 7, 2}}},
    // Times: a clock that wraps past 2^32 gives small gaps, one that goes back
    // a negative gap.
    {"-2 move 0,0\n7 move 0,0\n-3 move 0,0\n",
     {{0x200, 0, 0, 0xFFFFFFFE, 0}, {0x200, 0, 0, 5, 0}, {0x200, 0, 0, 2, 0}}},
};

TEST(TextForm, LinesReadAsTheirRecords) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Show(FromLines(c.lines)), Show(c.records)) << c.lines;
    }
}

TEST(TextForm, RecordsWriteAsTheirLines) {
    for (const Case& c : kCases) {
        EXPECT_EQ(ToLines(c.records), c.lines);
    }
}

TEST(TextForm, WhatPeopleWriteReadsToo) {
    const struct {
        const char* lines;
        Macro records;
    } cases[] = {
        {"  # a comment\n\n0 keydown enter   # Return\r\n\t5\tkeyup\tENTER\r\n",
         {{0x100, 0x1C0D, 1, 0, 0}, {0x101, 0x1C0D, 1, 5, 0}}},
        {"4294967295 move 1,1\n1 move 2,2\n", {{0x200, 1, 1, 0xFFFFFFFF, 0}, {0x200, 2, 2, 0, 0}}},
        {"0 other 75 hwnd=-1\n", {{75, 0, 0, 0, 0xFFFFFFFF}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(FromLines(c.lines)), Show(c.records)) << c.lines;
    }
    // Key names are matched without regard to case, the words of the form are not.
    Macro events;
    TextFormError error;
    EXPECT_FALSE(ReadTextForm("olvane-macro-text 1\n0 KEYUP x\n", events, error));
}

TEST(TextForm, AnyRecordsComeBackByteForByte) {
    // Values a recorder would write and values none would, mixed.
    std::mt19937 random(20261223);
    const std::uint32_t messages[] = {0x100, 0x101, 0x104, 0x105, 0x200, 0x201, 0x202,
                                      0x203, 0x204, 0x207, 0x20A, 0x20B, 0x20C, 0x20D,
                                      0x20E, 0x4B,  0x0,   0x1FF, 0x20F};
    const std::uint32_t small[] = {0, 1, 2, 120, 0x8001, 0x8000, 0xFFFFFF88u, 0x80000000u, 60};
    Macro events;
    std::uint32_t time = 0xFFFFFF00u;
    for (int i = 0; i < 20000; ++i) {
        auto pick = [&](auto& table) { return table[random() % std::size(table)]; };
        auto value = [&] {
            return random() % 3 == 0 ? pick(small) : static_cast<std::uint32_t>(random());
        };
        OlvaneEventMsg event{};
        event.message = random() % 8 == 0 ? static_cast<std::uint32_t>(random()) : pick(messages);
        const std::uint32_t keys[] = {0x1E41, 0x3812, 0x1D11, 0x3610, 0x1C0D, 0x00E8};
        event.paramL = random() % 2 == 0 ? pick(keys) : value();
        event.paramH = value();
        event.hwnd = random() % 2 == 0 ? 0 : value();
        time += random() % 4 == 0 ? static_cast<std::uint32_t>(random())
                                  : static_cast<std::uint32_t>(random() % 50);
        event.time = time;
        events.push_back(event);
    }
    Macro back;
    TextFormError error;
    ASSERT_TRUE(ReadTextForm(WriteTextForm(events), back, error))
        << error.line << ":" << error.column << ": " << error.message;
    ASSERT_EQ(back.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_TRUE(back[i] == events[i])
            << "record " << i << ": " << Show({events[i]}) << "came back as " << Show({back[i]});
    }
}

// Relative motion is "moveby DX,DY": signed distances, any hwnd as a field;
// every value, the extremes included, comes back as it was.
TEST(TextForm, RelativeMotionIsMoveByItsDistance) {
    const Case cases[] = {
        {"0 moveby 5,-3\n16 moveby 0,0\n", {{0xFF, 5, Neg(-3), 0, 0}, {0xFF, 0, 0, 16, 0}}},
        {"2 moveby -2147483648,2147483647 hwnd=0x9\n0 move 1,2\n3 moveby -1,1\n",
         {{0xFF, 0x80000000u, 0x7FFFFFFFu, 2, 9}, {0x200, 1, 2, 2, 0}, {0xFF, Neg(-1), 1, 5, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(FromLines(c.lines)), Show(c.records)) << c.lines;
        EXPECT_EQ(ToLines(c.records), c.lines);
    }
    Macro events;
    TextFormError error;
    EXPECT_FALSE(ReadTextForm("olvane-macro-text 1\n0 moveby 1\n", events, error));
    EXPECT_EQ(error.column, 10u);
    EXPECT_NE(error.message.find("expected the distance DX,DY"), std::string::npos)
        << error.message;
    EXPECT_FALSE(ReadTextForm("olvane-macro-text 1\n0 moveby 1,2 scan=1\n", events, error));
    EXPECT_NE(error.message.find("unknown field 'scan'"), std::string::npos) << error.message;
}

// Lines that type, in the spelling of the command-line input tool: what they
// read as on the US layout; dump writes the records, never these lines.
TEST(TextForm, LinesThatTypeReadAsTheKeysThatTypeThem) {
    const struct {
        const char* lines;
        const char* records;
    } cases[] = {
        {"5 type \"Hi!\"\n",
         "5 keydown Shift\n0 keydown H\n6 keyup H\n0 keyup Shift\n6 keydown I\n6 keyup I\n"
         "6 keydown Shift\n0 keydown 1\n6 keyup 1\n0 keyup Shift\n"},
        {"0 type \"a\\\"b\\\\\\tc\\n\"  # a comment\n",
         "0 keydown A\n6 keyup A\n6 keydown Shift\n0 keydown Quote\n6 keyup Quote\n"
         "0 keyup Shift\n6 keydown B\n6 keyup B\n6 keydown Backslash\n6 keyup Backslash\n"
         "6 keydown Tab\n6 keyup Tab\n6 keydown C\n6 keyup C\n6 keydown Enter\n"
         "6 keyup Enter\n"},
        // A chord: down in order, up in reverse; names of every kind.
        {"10 key ctrl+c Return\n3 keyup A\n",
         "10 keydown Control\n0 keydown C\n6 keyup C\n0 keyup Control\n6 keydown Enter\n"
         "6 keyup Enter\n3 keyup A\n"},
        {"0 key alt+F4\n", "0 keydown Alt\n0 keydown F4\n6 keyup F4\n0 keyup Alt\n"},
        // A click where the pointer is, or at a place; a wheel button is a notch.
        {"0 click 1\n4 click right 10,20\n0 click 5\n0 click x2\n",
         "0 down left\n12 up left\n4 down right 10,20\n12 up right 10,20\n0 wheel down 1\n"
         "0 down x2\n12 up x2\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToLines(FromLines(c.lines)), c.records) << c.lines;
    }
    // The keystrokes' delay is the build's to choose.
    Macro events;
    TextFormError error;
    TypingRules slow;
    slow.delayMs = 100;
    ASSERT_TRUE(ReadTextForm("olvane-macro-text 1\n0 type \"ab\"\n", events, error, slow));
    EXPECT_EQ(ToLines(events), "0 keydown A\n50 keyup A\n50 keydown B\n50 keyup B\n");
}

TEST(TextForm, AnEmptyMacroIsTheHeaderAlone) {
    Macro events{{1, 2, 3, 4, 5}};
    TextFormError error;
    EXPECT_TRUE(ReadTextForm(WriteTextForm({}), events, error));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(WriteTextForm({}).substr(0, 20), "olvane-macro-text 1\n");
}

TEST(TextForm, UnreadableLinesAreErrorsAtTheirLineAndColumn) {
    const struct {
        const char* text;
        std::size_t line;
        std::size_t column;
        const char* message;
    } cases[] = {
        {"", 1, 1, "not a macro text"},
        {"hello\n0 move 1,1\n", 1, 1, "not a macro text"},
        {"olvane-macro-text 2\n", 1, 19, "version '2'"},
        {"olvane-macro-text\n", 1, 18, "missing the format's version"},
        {"olvane-macro-text 1\nx move 1,2\n", 2, 1, "expected the gap"},
        {"olvane-macro-text 1\n99999999999 move 1,2\n", 2, 1, "expected the gap"},
        {"olvane-macro-text 1\n0 jump\n", 2, 3, "unknown event 'jump'"},
        {"olvane-macro-text 1\n0 keydown Foo\n", 2, 11, "unknown key 'Foo'"},
        {"olvane-macro-text 1\n0 keydown 0x100\n", 2, 11, "unknown key"},
        {"olvane-macro-text 1\n0 keydown\n", 2, 10, "missing the key's name"},
        {"olvane-macro-text 1\n\n# note\n0 move 1;2\n", 4, 8, "expected the position X,Y"},
        {"olvane-macro-text 1\n0 move 1,2147483648\n", 2, 8, "expected the position X,Y"},
        {"olvane-macro-text 1\n0 down left 1,x\n", 2, 13, "expected the position X,Y"},
        {"olvane-macro-text 1\n0 move\n", 2, 7, "missing the position"},
        {"olvane-macro-text 1\n0 down thumb 1,1\n", 2, 8, "unknown button 'thumb'"},
        {"olvane-macro-text 1\n0 move 1,2 hwnd=zz\n", 2, 17, "no 32-bit value"},
        {"olvane-macro-text 1\n0 move 1,2 hwnd=0x100000000\n", 2, 17, "no 32-bit value"},
        {"olvane-macro-text 1\n0 move 1,2 scan=1\n", 2, 12, "unknown field 'scan'"},
        {"olvane-macro-text 1\n0 move 1,2 3\n", 2, 12, "expected field=value"},
        {"olvane-macro-text 1\n0 keydown A scan=0x100\n", 2, 18, "one byte"},
        {"olvane-macro-text 1\n0 keydown A ext=2\n", 2, 17, "ext is 0 or 1"},
        {"olvane-macro-text 1\n0 keydown A paramL=1 paramL=2\n", 2, 22, "given twice"},
        {"olvane-macro-text 1\n0 wheel up -1 1,2\n", 2, 12, "expected the notches"},
        {"olvane-macro-text 1\n0 wheel up 17895698 0,0\n", 2, 12, "expected the notches"},
        {"olvane-macro-text 1\n0 wheel sideways 1 0,0\n", 2, 9, "unknown wheel direction"},
        {"olvane-macro-text 1\n0 other\n", 2, 8, "missing the message"},
        {"olvane-macro-text 1\n0 keydown Retrun\n", 2, 11,
         "unknown key 'Retrun' (did you mean Return?)"},
        {"olvane-macro-text 1\n0 type hi\n", 2, 8, "expected the text in double quotes"},
        {"olvane-macro-text 1\n0 type \"hi\n", 2, 11, "closing quote is missing"},
        {"olvane-macro-text 1\n0 type \"a\\qb\"\n", 2, 10, "unknown escape"},
        {"olvane-macro-text 1\n0 type \"a\" b\n", 2, 12, "unexpected 'b'"},
        {"olvane-macro-text 1\n0 type \"\"\n", 2, 8, "nothing to type"},
        {"olvane-macro-text 1\n0 type \"\xC3\xA4\"\n", 2, 8, "no key of the keyboard layout"},
        {"olvane-macro-text 1\n0 key\n", 2, 6, "missing the key or chord"},
        {"olvane-macro-text 1\n0 key ctrl+Foo\n", 2, 7, "unknown key 'Foo'"},
        {"olvane-macro-text 1\n0 click 10\n", 2, 9, "unknown button '10'"},
        {"olvane-macro-text 1\n0 click 1 1,2 hwnd=3\n", 2, 15, "unexpected 'hwnd=3'"},
    };
    for (const auto& c : cases) {
        Macro events;
        TextFormError error;
        EXPECT_FALSE(ReadTextForm(c.text, events, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.text << " gave: " << error.message;
    }
}

}  // namespace
}  // namespace olvane::cli
