#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace olvane {
namespace {

// What a parse leaves behind, compared as a whole.
struct Outcome {
    std::string fileName;
    LaunchMode mode = LaunchPlayback;
    bool ignoreMouse = false;
    PlaybackOptions playback;
    std::vector<std::string> unknownSwitches;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.fileName == b.fileName && a.mode == b.mode && a.ignoreMouse == b.ignoreMouse &&
           a.unknownSwitches == b.unknownSwitches &&
           a.playback.atRecordedSpeed == b.playback.atRecordedSpeed &&
           a.playback.addToRecordedTime == b.playback.addToRecordedTime &&
           a.playback.intervalMs == b.playback.intervalMs &&
           a.playback.repeatCount == b.playback.repeatCount;
}

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "{fileName \"" << o.fileName << "\", mode "
         << (o.mode == LaunchRecord ? "record" : "playback") << ", ignoreMouse " << o.ignoreMouse
         << ", atRecordedSpeed " << o.playback.atRecordedSpeed << ", addToRecordedTime "
         << o.playback.addToRecordedTime << ", intervalMs " << o.playback.intervalMs
         << ", repeatCount " << o.playback.repeatCount << ", unknown {";
    for (const std::string& token : o.unknownSwitches) {
        *out << " \"" << token << '"';
    }
    *out << " }}";
}

// The loaded settings a parse starts from: away from every value a switch
// sets, so that "unchanged" and "set" can be told apart.
constexpr PlaybackOptions kLoaded{true, false, 7, 9};

Outcome ParseText(const std::string& text, bool loadedIgnoreMouse = false) {
    Outcome outcome;
    outcome.ignoreMouse = loadedIgnoreMouse;
    outcome.playback = kLoaded;
    CommandLine commandLine(text);
    commandLine.Parse(outcome.ignoreMouse, outcome.playback);
    outcome.fileName = commandLine.fileName;
    outcome.mode = commandLine.mode;
    outcome.unknownSwitches = commandLine.unknownSwitches;
    return outcome;
}

struct ParseCase {
    const char* name;
    std::string text;
    Outcome expected;
    bool loadedIgnoreMouse = false;
};

// Test logs name the case, not its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

Outcome Name(std::string fileName) {
    Outcome o;
    o.fileName = std::move(fileName);
    o.playback = kLoaded;
    return o;
}

Outcome Record(std::string fileName) {
    Outcome o = Name(std::move(fileName));
    o.mode = LaunchRecord;
    return o;
}

// What a parse leaves with these tokens refused as unknown switches.
Outcome Refusing(Outcome o, std::vector<std::string> tokens) {
    o.unknownSwitches = std::move(tokens);
    return o;
}

Outcome Repeat(std::uint32_t count) {
    Outcome o = Name("m.mac");
    o.playback.repeatCount = count;
    return o;
}

Outcome Interval(std::uint32_t ms) {
    Outcome o = Name("m.mac");
    o.playback.intervalMs = ms;
    return o;
}

Outcome Mouse(bool ignore) {
    Outcome o = Name("m.mac");
    o.ignoreMouse = ignore;
    return o;
}

Outcome Speed(bool atRecorded) {
    Outcome o = Name("m.mac");
    o.playback.atRecordedSpeed = atRecorded;
    return o;
}

Outcome Add(bool add) {
    Outcome o = Name("m.mac");
    o.playback.addToRecordedTime = add;
    return o;
}

std::vector<ParseCase> ParseCases() {
    return {
        // The file name.
        {"Empty", "", Name("")},
        {"OnlyWhiteSpace", " \t\n\v\f\r ", Name("")},
        {"OnlyAName", "macro.mac", Name("macro.mac")},
        {"NameWithTrailingBlanks", "macro.mac   \t ", Name("macro.mac")},
        {"QuoteInsideAnUnquotedName", "a\"b\"c", Name("a\"b\"c")},
        {"QuotedName", "\"macro.mac\"", Name("macro.mac")},
        {"QuotedNameWithABlankAndSwitches", "\"my file.mac\" /record /repeat:3",
         [] {
             Outcome o = Record("my file.mac");
             o.playback.repeatCount = 3;
             return o;
         }()},
        {"RunsOfWhiteSpaceInAQuotedNameBecomeOneBlank", "\"my  file\tof\r\nmine.mac\" /record",
         Record("my file of mine.mac")},
        {"QuotedNameOverThreeTokens", "\"a b c\" -record", Record("a b c")},
        {"LoneQuote", "\"", Name("")},
        {"TwoQuotes", "\"\"", Name("")},
        {"TwoQuotesThenASwitch", "\"\" /record", Record("")},
        {"LoneQuoteClosesAnOpenName", "\"a \" /record", Record("a ")},
        {"UnclosedQuoteEatsTheSwitches", "\"my file.mac /record", Name("")},
        {"UnclosedSingleToken", "\"macro.mac", Name("")},
        {"ClosingQuoteFollowedByMoreCharacters", "\"my file\".mac /record", Name("")},
        {"ClosingQuoteMidTokenThenALaterClosingQuote", "\"a b\"c d\" /record", Record("a b\"c d")},
        // The switch character and the words.
        {"SlashRecord", "m.mac /record", Record("m.mac")},
        {"DashRecord", "m.mac -record", Record("m.mac")},
        {"AnyCharacterRecord", "m.mac xrecord", Record("m.mac")},
        {"QuoteAsSwitchCharacter", "m.mac \"record", Record("m.mac")},
        {"CapitalRIsUnknown", "m.mac /Record", Refusing(Name("m.mac"), {"/Record"})},
        {"RecordWithoutSwitchCharacterIsUnknown", "m.mac record",
         Refusing(Name("m.mac"), {"record"})},
        {"OnlyASwitchIsTheFileName", "/record", Name("/record")},
        {"LastModeWins", "m.mac /record /playback", Name("m.mac")},
        {"RecordAfterPlayback", "m.mac /playback /record", Record("m.mac")},
        {"SingleCharacterTokensAreUnknown", "m.mac / - x \"",
         Refusing(Name("m.mac"), {"/", "-", "x", "\""})},
        {"UnknownWordsAreNamedAndTheKnownOnesStillTakeEffect",
         "m.mac /recording /rec /record:yes --record /record",
         Refusing(Record("m.mac"), {"/recording", "/rec", "/record:yes", "--record"})},
        {"AllSixWhiteSpacesSeparate", "m.mac\v/record\f/repeat:2\t",
         [] {
             Outcome o = Record("m.mac");
             o.playback.repeatCount = 2;
             return o;
         }()},
        {"TrailingBlanksAfterTheLastSwitch", "m.mac /record   ", Record("m.mac")},
        {"IgnoreMouse", "m.mac /ignoremouse", Mouse(true)},
        {"IgnoreMouseYes", "m.mac /ignoremouse:yes", Mouse(true)},
        {"IgnoreMouseNo", "m.mac /ignoremouse:no", Mouse(false), true},
        {"IgnoreMouseOtherEnding", "m.mac /ignoremouse:maybe /ignoremouse:",
         Refusing(Mouse(true), {"/ignoremouse:maybe", "/ignoremouse:"}), true},
        {"IgnoreMouseLastWins", "m.mac /ignoremouse /ignoremouse:no", Mouse(false)},
        {"AtRecordedSpeedNo", "m.mac /playbackatrecordedspeed:no", Speed(false)},
        {"AtRecordedSpeedYesAfterNo",
         "m.mac /playbackatrecordedspeed:no /playbackatrecordedspeed:yes", Speed(true)},
        {"AtRecordedSpeedBareAfterNo", "m.mac /playbackatrecordedspeed:no /playbackatrecordedspeed",
         Speed(true)},
        {"AddToRecordedTime", "m.mac /addtorecordedtime", Add(true)},
        {"AddToRecordedTimeYes", "m.mac /addtorecordedtime:yes", Add(true)},
        {"AddToRecordedTimeNoAfterYes", "m.mac /addtorecordedtime:yes /addtorecordedtime:no",
         Add(false)},
        // The two keys with numbers.
        {"Repeat", "m.mac /repeat:3", Repeat(3)},
        {"RepeatMinusOneLeavesItUnchanged", "m.mac /repeat:-1", Repeat(9)},
        {"RepeatMinusTwoIsItsBitPattern", "m.mac /repeat:-2", Repeat(4294967294u)},
        {"RepeatEmptyIsZero", "m.mac /repeat:", Repeat(0)},
        {"RepeatSignOnlyIsZero", "m.mac /repeat:-", Repeat(0)},
        {"RepeatPlusSign", "m.mac /repeat:+4", Repeat(4)},
        {"RepeatDigitsThenLetters", "m.mac /repeat:12abc", Repeat(12)},
        {"RepeatLettersFirstIsZero", "m.mac /repeat:abc12", Repeat(0)},
        {"RepeatLargestInt", "m.mac /repeat:2147483647", Repeat(2147483647u)},
        {"RepeatAboveIntSaturates", "m.mac /repeat:2147483648", Repeat(2147483647u)},
        {"RepeatFarAboveSaturates", "m.mac /repeat:99999999999999999999999", Repeat(2147483647u)},
        {"RepeatSmallestInt", "m.mac /repeat:-2147483648", Repeat(2147483648u)},
        {"RepeatBelowIntSaturates", "m.mac /repeat:-2147483649", Repeat(2147483648u)},
        {"RepeatFarBelowSaturates", "m.mac /repeat:-99999999999999999999", Repeat(2147483648u)},
        {"RepeatWithoutColon", "m.mac /repeat3 /repeat",
         Refusing(Repeat(9), {"/repeat3", "/repeat"})},
        {"RepeatWithALetterBeforeTheColon", "m.mac /repeatx:3",
         Refusing(Repeat(9), {"/repeatx:3"})},
        {"RepeatInCapitals", "m.mac /Repeat:3", Refusing(Repeat(9), {"/Repeat:3"})},
        {"RepeatLastWins", "m.mac /repeat:3 /repeat:5", Repeat(5)},
        {"Interval", "m.mac /playbacktimeinterval:50", Interval(50)},
        {"IntervalNegative", "m.mac /playbacktimeinterval:-50", Interval(4294967246u)},
        {"IntervalMinusOneLeavesItUnchanged", "m.mac /playbacktimeinterval:-1", Interval(7)},
        // A key with its colon is known whatever follows: its number rules apply.
        {"IntervalWithoutDigitsIsZero", "m.mac /playbacktimeinterval:abc", Interval(0)},
        {"IntervalWithoutColonIsUnknown", "m.mac /playbacktimeinterval",
         Refusing(Interval(7), {"/playbacktimeinterval"})},
        {"IntervalKeepsAtRecordedSpeed", "m.mac /playbacktimeinterval:10 /repeat:1",
         [] {
             Outcome o = Interval(10);
             o.playback.repeatCount = 1;
             return o;
         }()},
    };
}

class CommandLineParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParseTest, Parses) {
    EXPECT_EQ(ParseText(GetParam().text, GetParam().loadedIgnoreMouse), GetParam().expected)
        << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, CommandLineParseTest, ::testing::ValuesIn(ParseCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CommandLineTest, ConstructorKeepsTheTextAndStartsAsPlayback) {
    CommandLine commandLine("  a b ");
    EXPECT_EQ(commandLine.text, "  a b ");
    EXPECT_EQ(commandLine.mode, LaunchPlayback);
    EXPECT_TRUE(commandLine.fileName.empty());
}

TEST(CommandLineTest, ReadFileNameTakesTheFirstTokenOnly) {
    CommandLine commandLine(" first second");
    EXPECT_EQ(commandLine.ReadFileName(), "first");
    EXPECT_EQ(commandLine.ReadFileName(), "second");
    EXPECT_EQ(commandLine.ReadFileName(), "");
}

TEST(CommandLineTest, ReadKeyValueAnswersMinusOneForOtherWords) {
    EXPECT_EQ(CommandLine::ReadKeyValue("repeat", "repeat:7"), 7);
    EXPECT_EQ(CommandLine::ReadKeyValue("repeat", "repeat:-7"), -7);
    EXPECT_EQ(CommandLine::ReadKeyValue("repeat", "repeat"), -1);
    EXPECT_EQ(CommandLine::ReadKeyValue("repeat", ""), -1);
    EXPECT_EQ(CommandLine::ReadKeyValue("repeat", "xrepeat:7"), -1);
    EXPECT_EQ(CommandLine::ReadKeyValue("repeat", "repea:7"), -1);
    EXPECT_EQ(CommandLine::ReadKeyValue("playbacktimeinterval", "repeat:7"), -1);
}

}  // namespace
}  // namespace olvane
