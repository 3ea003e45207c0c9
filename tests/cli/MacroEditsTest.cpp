#include <gtest/gtest.h>

#include <functional>

#include "MacroEdits.h"
#include "MacroText.h"

namespace olvane::cli {
namespace {

using test::FromLines;
using test::ToLines;

struct Case {
    const char* name;
    std::function<void(Macro&)> edit;
    const char* before;
    const char* after;
};

const Case kCases[] = {
    {"ignore-mouse keeps keys and their times", DropMouse,
     "5 move 1,1\n10 keydown A\n10 down left 1,1\n10 up left 1,1\n10 keyup A\n0 wheel up 1 1,1\n",
     "15 keydown A\n30 keyup A\n"},
    {"trim drops the idle start and the end that changes nothing", Trim,
     "900 other 0x0030\n100 move 10,10\n10 keydown A\n10 keyup A\n10 move 10,10\n"
     "5 other 0x004B\n",
     "0 move 10,10\n10 keydown A\n10 keyup A\n"},
    {"trim keeps a last move that moves", Trim, "300 keydown A\n10 keyup A\n10 move 4,4\n",
     "0 keydown A\n10 keyup A\n10 move 4,4\n"},
    {"trim of nothing that plays is empty", Trim, "5 other 0x0030\n", ""},
    {"simplify drops small steps but the move before a click and the last",
     [](Macro& m) { Simplify(m, 5); },
     "0 move 0,0\n10 move 3,0\n10 move 4,3\n10 move 6,0\n10 move 7,0\n10 down left 7,0\n"
     "10 move 8,0\n10 move 9,0\n",
     // (4,3) is 5 away: not closer than 5, so it stays.
     "0 move 0,0\n20 move 4,3\n20 move 7,0\n10 down left 7,0\n20 move 9,0\n"},
    {"simplify measures from the last move kept, not the last seen",
     [](Macro& m) { Simplify(m, 3); },
     "0 move 0,0\n1 move 2,0\n1 move 4,0\n1 move 5,0\n1 keydown A\n",
     "0 move 0,0\n2 move 4,0\n1 move 5,0\n1 keydown A\n"},
    {"offset moves every pointer record and no key", [](Macro& m) { Offset(m, 10, -20); },
     "0 move 1,2\n0 down right 3,4\n0 wheel down 2 5,6\n0 keydown A\n",
     "0 move 11,-18\n0 down right 13,-16\n0 wheel down 2 15,-14\n0 keydown A\n"},
    {"offset holds positions at the edge of 32 bits",
     [](Macro& m) { EXPECT_EQ(Offset(m, 1, -1), 2u); }, "0 move 2147483647,-2147483648\n",
     "0 move 2147483647,-2147483648\n"},
    {"speed divides every gap and rounds the elapsed time", [](Macro& m) { ChangeSpeed(m, 3); },
     "100 keydown A\n1 keyup A\n1 keydown B\n1 keyup B\n",
     "33 keydown A\n1 keyup A\n0 keydown B\n0 keyup B\n"},  // 33.3, 33.7, 34, 34.3
    {"half speed doubles the gaps, through a clock that wraps",
     [](Macro& m) { ChangeSpeed(m, 0.5); }, "-10 move 0,0\n20 move 1,1\n",
     "-20 move 0,0\n40 move 1,1\n"},
    {"cat keeps the second macro's own lead-in",
     [](Macro& m) { Append(m, FromLines("40 keydown B\n10 keyup B\n")); },
     "5 keydown A\n10 keyup A\n", "5 keydown A\n10 keyup A\n40 keydown B\n10 keyup B\n"},
};

// Relative motion is mouse input with no position: it goes with the mouse,
// plays something when it moves, keeps its distances, and the moves around it
// stay where it starts from and where the pointer goes after it.
const Case kRelativeMotionCases[] = {
    {"ignore-mouse drops relative motion too", DropMouse,
     "5 moveby 1,1\n10 keydown A\n10 moveby -1,0\n10 keyup A\n", "15 keydown A\n20 keyup A\n"},
    {"trim keeps relative motion that moves, drops what does not", Trim,
     "100 moveby 0,0\n10 moveby 3,0\n10 keydown A\n10 moveby 0,0\n",
     "0 moveby 3,0\n10 keydown A\n"},
    {"trim keeps a move back to where the pointer was before relative motion", Trim,
     "0 keydown A\n0 move 5,5\n10 moveby 3,0\n10 move 5,5\n",
     "0 keydown A\n0 move 5,5\n10 moveby 3,0\n10 move 5,5\n"},
    {"simplify keeps the moves on either side of relative motion", [](Macro& m) { Simplify(m, 5); },
     "0 move 0,0\n10 move 1,0\n10 moveby 50,0\n10 move 2,0\n10 move 3,0\n10 move 40,0\n",
     "0 move 0,0\n10 move 1,0\n10 moveby 50,0\n10 move 2,0\n20 move 40,0\n"},
    {"offset leaves distances as they are", [](Macro& m) { Offset(m, 10, -20); },
     "0 move 1,2\n0 moveby 3,4\n", "0 move 11,-18\n0 moveby 3,4\n"},
    {"offset leaves a click where the pointer is where it is", [](Macro& m) { Offset(m, 10, -20); },
     "0 down left\n0 wheel up 1\n", "0 down left\n0 wheel up 1\n"},
    {"to-relative keeps the first move, so that the start holds, and moves by the rest",
     [](Macro& m) { EXPECT_EQ(ToRelative(m), 0u); },
     "5 move 100,100\n10 move 112,97\n10 move 110,97\n10 keydown A\n",
     "5 move 100,100\n10 moveby 12,-3\n10 moveby -2,0\n10 keydown A\n"},
    {"to-relative: a click elsewhere is a motion there, then the click where the pointer is",
     [](Macro& m) { ToRelative(m); },
     "0 move 10,10\n10 down left 15,20\n10 up left 15,20\n10 wheel down 2 15,20\n",
     "0 move 10,10\n10 moveby 5,10\n0 down left\n10 up left\n10 wheel down 2\n"},
    {"to-relative: a move that goes nowhere is dropped, its gap going to the next",
     [](Macro& m) { ToRelative(m); }, "0 move 10,10\n10 move 10,10\n10 move 11,10\n",
     "0 move 10,10\n20 moveby 1,0\n"},
    {"to-relative: a first click keeps its place; motion already relative goes on from there",
     [](Macro& m) { ToRelative(m); },
     "0 down left 50,50\n10 up left 50,50\n10 moveby -5,5\n10 move 40,60\n10 keyup A\n",
     "0 down left 50,50\n10 up left\n10 moveby -5,5\n10 moveby -5,5\n10 keyup A\n"},
    {"to-relative: motion before any position leaves the first position as it is",
     [](Macro& m) { ToRelative(m); }, "0 moveby 3,3\n10 move 7,7\n10 move 8,9\n",
     "0 moveby 3,3\n10 move 7,7\n10 moveby 1,2\n"},
    {"to-relative holds a distance beyond 32 bits at its edge",
     [](Macro& m) { EXPECT_EQ(ToRelative(m), 1u); }, "0 move -2147483648,0\n10 move 2147483647,0\n",
     "0 move -2147483648,0\n10 moveby 2147483647,0\n"},
    {"to-absolute sums the motion from the start it is given",
     [](Macro& m) { EXPECT_EQ(ToAbsolute(m, 640, 512), 0u); },
     "5 moveby 12,-3\n10 moveby -2,0\n10 keydown A\n",
     "5 move 652,509\n10 move 650,509\n10 keydown A\n"},
    {"to-absolute: a click where the pointer is gets its position; moves set it",
     [](Macro& m) { ToAbsolute(m, 0, 0); },
     "0 moveby 5,5\n10 down left\n10 up left\n10 move 100,100\n10 moveby 1,-1\n"
     "10 down right 7,7\n10 moveby 1,1\n10 wheel up 1\n",
     "0 move 5,5\n10 down left 5,5\n10 up left 5,5\n10 move 100,100\n10 move 101,99\n"
     "10 down right 7,7\n10 move 8,8\n10 wheel up 1 8,8\n"},
    {"to-absolute holds a position beyond 32 bits at its edge",
     [](Macro& m) { EXPECT_EQ(ToAbsolute(m, 2147483640, 0), 1u); }, "0 moveby 10,0\n",
     "0 move 2147483647,0\n"},
    {"to-absolute undoes to-relative",
     [](Macro& m) {
         ToRelative(m);
         ToAbsolute(m, 0, 0);
     },
     "0 move 10,10\n10 move 20,5\n10 down left 30,30\n10 up left 30,30\n",
     "0 move 10,10\n10 move 20,5\n10 move 30,30\n0 down left 30,30\n10 up left 30,30\n"},
};

TEST(MacroEdits, RelativeMotionAsDocumented) {
    for (const Case& c : kRelativeMotionCases) {
        Macro events = FromLines(c.before);
        c.edit(events);
        EXPECT_EQ(ToLines(events), c.after) << c.name;
    }
}

TEST(MacroEdits, EachEditAsDocumented) {
    for (const Case& c : kCases) {
        Macro events = FromLines(c.before);
        c.edit(events);
        EXPECT_EQ(ToLines(events), c.after) << c.name;
    }
}

TEST(MacroEdits, CatAfterAWrappedClockStillFollows) {
    Macro events = FromLines("4294967290 keydown A\n");
    Append(events, FromLines("10 keyup A\n"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].time, 4u);  // 4294967290 + 10, modulo 2^32
}

}  // namespace
}  // namespace olvane::cli
