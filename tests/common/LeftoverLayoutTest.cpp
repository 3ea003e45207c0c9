// The bytes of a playback's record of what it holds: every change leaves a
// record that reads back as what is held, and nothing else reads as one.

#include "LeftoverLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace olvane::leftovers {
namespace {

constexpr ProcessIdentity kProcess{4242, 987654321012};

struct Block {
    std::array<unsigned char, kRecordSize> bytes{};
    explicit Block(std::string_view place = ":1") { Begin(bytes.data(), kProcess, place); }
    Leftovers Read() const {
        const std::optional<Leftovers> read = Parse(bytes.data(), bytes.size());
        EXPECT_TRUE(read.has_value());
        return read.value_or(Leftovers{});
    }
};

TEST(LeftoverLayout, AFreshRecordHoldsNothingAndNamesItsProcessAndPlace) {
    const Leftovers read = Block(":12").Read();
    EXPECT_EQ(read.process, kProcess);
    EXPECT_EQ(read.place, ":12");
    EXPECT_TRUE(read.keys.empty());
    EXPECT_EQ(read.buttons, 0u);
    EXPECT_TRUE(read.repeatOff.none());
}

TEST(LeftoverLayout, ALongPlaceIsCut) {
    const std::string place(100, 'h');
    EXPECT_EQ(Block(place).Read().place, place.substr(0, kMaxPlace));
}

struct KeyStep {
    HeldKey key;
    bool down;
};

struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
    std::vector<HeldKey> held;
};

const KeyCase kKeyCases[] = {
    {"a press", {{{38}, true}}, {{38}}},
    {"pressed and let go", {{{38}, true}, {{38}, false}}, {}},
    {"a repeat lists it once", {{{38}, true}, {{38}, true}, {{38}, true}}, {{38}}},
    {"a release of what is not held", {{{50}, false}}, {}},
    {"several, one let go",
     {{{37}, true}, {{50}, true}, {{64}, true}, {{50}, false}},
     {{37}, {64}}},
    {"a freed slot is taken again", {{{37}, true}, {{37}, false}, {{64}, true}}, {{64}}},
    // Windows: both Shifts have one code; played by scan code they are two keys.
    {"two keys by scan code",
     {{{0x10, 0x2A}, true}, {{0x10, 0x36}, true}, {{0x10, 0x2A}, false}},
     {{0x10, 0x36}}},
    {"the extended flag tells keys apart",
     {{{0x11, 0x1D, false}, true}, {{0x11, 0x1D, true}, true}},
     {{0x11, 0x1D, false}, {0x11, 0x1D, true}}},
};

TEST(LeftoverLayout, KeysHeld) {
    for (const KeyCase& row : kKeyCases) {
        SCOPED_TRACE(row.name);
        Block block;
        for (const KeyStep& step : row.steps) {
            NoteKey(block.bytes.data(), step.key, step.down);
        }
        EXPECT_EQ(block.Read().keys, row.held);
    }
}

TEST(LeftoverLayout, KeysBeyondTheSlotsAreNotListed) {
    Block block;
    for (std::uint16_t code = 1; code <= kMaxHeldKeys + 5; ++code) {
        NoteKey(block.bytes.data(), HeldKey{code}, true);
    }
    const Leftovers read = block.Read();
    ASSERT_EQ(read.keys.size(), kMaxHeldKeys);
    EXPECT_EQ(read.keys.back().code, kMaxHeldKeys);
}

TEST(LeftoverLayout, ButtonsAndRepeats) {
    Block block;
    for (const unsigned button : {1u, 2u, 3u, 9u, 32u, 0u, 33u}) {
        NoteButton(block.bytes.data(), button, true);
    }
    NoteButton(block.bytes.data(), 2, false);
    NoteRepeatOff(block.bytes.data(), 38, true);
    NoteRepeatOff(block.bytes.data(), 255, true);
    NoteRepeatOff(block.bytes.data(), 300, true);
    NoteRepeatOff(block.bytes.data(), 255, false);
    const Leftovers read = block.Read();
    EXPECT_EQ(read.buttons, 0x80000105u);  // 1, 3, 9 and 32
    EXPECT_EQ(read.repeatOff.count(), 1u);
    EXPECT_TRUE(read.repeatOff[38]);
}

TEST(LeftoverLayout, WhatIsNoRecordIsNotReadAsOne) {
    const Block block;
    EXPECT_FALSE(Parse(block.bytes.data(), kRecordSize - 1).has_value());
    std::vector<unsigned char> longer(block.bytes.begin(), block.bytes.end());
    longer.push_back(0);
    EXPECT_FALSE(Parse(longer.data(), longer.size()).has_value());
    for (const std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}}) {
        Block damaged;
        damaged.bytes[at] ^= 0x40;  // the signature, its end, the version
        EXPECT_FALSE(Parse(damaged.bytes.data(), kRecordSize).has_value()) << at;
    }
    const std::array<unsigned char, kRecordSize> zeros{};
    EXPECT_FALSE(Parse(zeros.data(), zeros.size()).has_value());
}

TEST(LeftoverLayout, NamesOfRecordsAndOfRecordsBeingMade) {
    EXPECT_EQ(RecordName(kProcess), "4242-987654321012.held");
    EXPECT_EQ(ParseRecordName(RecordName(kProcess)), kProcess);
    EXPECT_EQ(ParsePendingName(PendingName(kProcess)), kProcess);
    EXPECT_NE(PendingName(kProcess), RecordName(kProcess));
    for (const char* other : {"4242-.held", "-5.held", "x-1.held", "1-2.held.bak", "1-2x.held",
                              ".held", "1-2", "99999999999-1.held", ".1-2.new.held"}) {
        EXPECT_FALSE(ParseRecordName(other).has_value()) << other;
    }
    EXPECT_FALSE(ParsePendingName(RecordName(kProcess)).has_value());
    EXPECT_FALSE(ParseRecordName(PendingName(kProcess)).has_value());
}

}  // namespace
}  // namespace olvane::leftovers
