// The one list of message kinds against the format's own table
// (MessageKindCases.h): every kind, its class and details, and the ranges the
// sessions and the shell tool ask about.

#include "MessageKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MessageKindCases.h"

namespace olvane {
namespace {

using test::kMessageKindCases;
using test::MessageKindCase;

TEST(MessageKinds, EveryMessageHasTheClassTheFormatGivesIt) {
    for (const MessageKindCase& c : kMessageKindCases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ClassOf(c.message), c.inputClass);
        EXPECT_EQ(FindMessageKind(c.message) != nullptr, c.known);
    }
}

TEST(MessageKinds, TheListHoldsEveryKindOnceAndNothingElse) {
    std::set<std::uint32_t> listed;
    std::set<std::string> names;
    for (const MessageKind& kind : kMessageKinds) {
        EXPECT_TRUE(listed.insert(kind.message).second) << kind.message;
        ASSERT_NE(kind.name, nullptr);
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
    }
    std::set<std::uint32_t> known;
    for (const MessageKindCase& c : kMessageKindCases) {
        if (c.known) {
            known.insert(c.message);
        }
    }
    EXPECT_EQ(listed, known);
}

struct KeyCase {
    std::uint32_t message;
    bool down;
    bool system;
};

TEST(MessageKinds, KeysGoDownOrUpPlainOrAsSystemKeys) {
    const KeyCase cases[] = {
        {0x0100, true, false}, {0x0101, false, false}, {0x0104, true, true}, {0x0105, false, true}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.message);
        const MessageKind* kind = FindMessageKind(c.message);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->down, c.down);
        EXPECT_EQ(kind->system, c.system);
        EXPECT_TRUE(IsKeyMessage(c.message));
        EXPECT_EQ(IsKeyDownMessage(c.message), c.down);
    }
    for (const std::uint32_t other : {0x0102u, 0x0200u, 0x00FFu, 0x0000u}) {
        EXPECT_FALSE(IsKeyMessage(other)) << other;
        EXPECT_FALSE(IsKeyDownMessage(other)) << other;
    }
}

struct ButtonCase {
    std::uint32_t message;
    MouseButton button;
    ButtonAction action;
};

TEST(MessageKinds, ButtonsSayWhichAndWhat) {
    const ButtonCase cases[] = {
        {0x0201, MouseButton::Left, ButtonAction::Down},
        {0x0202, MouseButton::Left, ButtonAction::Up},
        {0x0203, MouseButton::Left, ButtonAction::DoubleClick},
        {0x0204, MouseButton::Right, ButtonAction::Down},
        {0x0205, MouseButton::Right, ButtonAction::Up},
        {0x0206, MouseButton::Right, ButtonAction::DoubleClick},
        {0x0207, MouseButton::Middle, ButtonAction::Down},
        {0x0208, MouseButton::Middle, ButtonAction::Up},
        {0x0209, MouseButton::Middle, ButtonAction::DoubleClick},
        {0x020B, MouseButton::X, ButtonAction::Down},
        {0x020C, MouseButton::X, ButtonAction::Up},
        {0x020D, MouseButton::X, ButtonAction::DoubleClick},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.message);
        const MessageKind* kind = FindMessageKind(c.message);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->button, c.button);
        EXPECT_EQ(kind->action, c.action);
    }
    EXPECT_TRUE(FindMessageKind(0x020A)->vertical);
    EXPECT_FALSE(FindMessageKind(0x020E)->vertical);
}

// A recording that ignores the mouse leaves out the journal's whole mouse range
// and relative motion, nothing else.
TEST(MessageKinds, MouseMessagesAreTheJournalsRangeAndRelativeMotion) {
    for (std::uint32_t message = 0; message < 0x0400; ++message) {
        const bool expected = (message >= 0x0200 && message <= 0x020E) || message == 0x00FF;
        EXPECT_EQ(IsMouseMessage(message), expected) << message;
    }
    EXPECT_FALSE(IsMouseMessage(0xFFFFFFFF));
}

TEST(MessageKinds, PositionedRecordsAreMovesButtonsAndWheels) {
    for (const MessageKindCase& c : kMessageKindCases) {
        SCOPED_TRACE(c.message);
        const bool expected = c.inputClass == InputClass::Pointer ||
                              c.inputClass == InputClass::Button ||
                              c.inputClass == InputClass::Wheel;
        EXPECT_EQ(IsPositionedMessage(c.message), expected);
    }
}

TEST(MessageKinds, RelativeMotionCarriesSignedDistances) {
    const OlvaneEventMsg record = RelativeMotionRecord(Motion{-5, 2147483647}, 1234);
    EXPECT_EQ(record.message, 0x00FFu);
    EXPECT_EQ(record.paramL, 0xFFFFFFFBu);
    EXPECT_EQ(record.paramH, 0x7FFFFFFFu);
    EXPECT_EQ(record.time, 1234u);
    EXPECT_EQ(record.hwnd, 0u);
    EXPECT_EQ(MotionOf(record), (Motion{-5, 2147483647}));
    EXPECT_EQ(MotionOf(OlvaneEventMsg{0x00FF, 0x80000000u, 0, 0, 0}), (Motion{-2147483647 - 1, 0}));
}

TEST(MessageKinds, OnlyBothCoordinatesAtTheMarkMeanWhereThePointerIs) {
    struct Case {
        std::uint32_t x;
        std::uint32_t y;
        bool here;
    };
    const Case cases[] = {
        {0x80000000u, 0x80000000u, true},  {0x80000000u, 0, false},
        {0, 0x80000000u, false},           {0, 0, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, false},  // -1,-1: a monitor left of and above the first
        {0x7FFFFFFFu, 0x7FFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(IsWherePointerIs(OlvaneEventMsg{kWmLButtonDown, c.x, c.y, 0, 0}), c.here);
    }
}

}  // namespace
}  // namespace olvane
