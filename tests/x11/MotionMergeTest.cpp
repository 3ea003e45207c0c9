// The raw motion merged into the recorded events: each takes the place of the
// pointer's move of its millisecond, in order; what has no move there goes
// before the first later event; what the recorded events have yet to reach
// waits, unless it has waited long enough or nothing more will come.

#include <gtest/gtest.h>

#include <X11/X.h>

#include <string>
#include <vector>

#include "keys/MotionMerge.h"

namespace olvane::x11 {
namespace {

constexpr std::int64_t kHold = 50;

// "m@5" a recorded move, "b@5" a button, "r3@5" raw motion number 3.
CapturedInput Move(std::uint32_t time) {
    return {MotionNotify, 0, time, 0, 0, 0};
}
CapturedInput Press(std::uint32_t time) {
    return {ButtonPress, 1, time, 0, 0, 0};
}
HeldMotion Raw(int number, std::uint32_t time, std::int64_t arrived = 100) {
    return {{kRawMotion, 0, time, number, 0, 0}, arrived};
}

std::string Describe(const std::vector<CapturedInput>& events) {
    std::string text;
    for (const CapturedInput& event : events) {
        text += text.empty() ? "" : " ";
        text += event.type == kRawMotion    ? "r" + std::to_string(event.x)
                : event.type == ButtonPress ? "b"
                                            : "m";
        text += "@" + std::to_string(event.time);
    }
    return text;
}

struct MergeCase {
    const char* name;
    std::vector<CapturedInput> recorded;
    std::vector<HeldMotion> held;
    MergeMoment moment;
    const char* merged;
    std::size_t stillHeld;
};

TEST(MotionMerge, RawMotionTakesThePlaceOfItsMove) {
    const MergeCase cases[] = {
        {"each motion where its move was",
         {Move(5), Press(5), Move(5), Move(6)},
         {Raw(1, 5), Raw(2, 5), Raw(3, 6)},
         {7, 100, kHold, false},
         "r1@5 b@5 r2@5 r3@6",
         0},
        {"a click between motions of one millisecond and the next",
         {Move(5), Move(5), Press(6), Move(6)},
         {Raw(1, 5), Raw(2, 5), Raw(3, 6)},
         {6, 100, kHold, false},
         "r1@5 r2@5 b@6 r3@6",
         0},
        {"motion without a move (the pointer at an edge) goes before what is later",
         {Move(5), Press(7)},
         {Raw(1, 5), Raw(2, 6)},
         {7, 100, kHold, false},
         "r1@5 r2@6 b@7",
         0},
        {"motion ahead of the recorded events waits for its moves",
         {Move(5), Press(5)},
         {Raw(1, 5), Raw(2, 5), Raw(3, 6)},
         {5, 100, kHold, false},
         "r1@5 b@5",
         2},
        {"a move whose motion was less than a pixel, or never came, is dropped",
         {Move(5), Move(5), Press(5)},
         {Raw(1, 5)},
         {5, 100, kHold, false},
         "r1@5 b@5",
         0},
        {"what has waited long enough goes",
         {},
         {Raw(1, 9, 40), Raw(2, 9, 50), Raw(3, 9, 90)},
         {5, 100, kHold, false},
         "r1@9 r2@9",
         1},
        {"at the end everything goes",
         {Press(4)},
         {Raw(1, 9), Raw(2, 9)},
         {4, 100, kHold, true},
         "b@4 r1@9 r2@9",
         0},
        {"nothing recorded yet: motion waits",
         {},
         {Raw(1, 3)},
         {std::nullopt, 100, kHold, false},
         "",
         1},
        {"the server's clock wraps",
         {Move(0xFFFFFFFF), Press(2)},
         {Raw(1, 0xFFFFFFFF), Raw(2, 1)},
         {2, 100, kHold, false},
         "r1@4294967295 r2@1 b@2",
         0},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CapturedInput> recorded = c.recorded;
        std::vector<HeldMotion> held = c.held;
        MergeMotion(recorded, held, c.moment);
        EXPECT_EQ(Describe(recorded), c.merged);
        EXPECT_EQ(held.size(), c.stillHeld);
    }
}

}  // namespace
}  // namespace olvane::x11
