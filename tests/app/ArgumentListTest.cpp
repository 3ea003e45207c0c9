#include "ArgumentList.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace olvane {
namespace {

struct JoinCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string text;      // the joined text
    std::string fileName;  // what the parser makes of it
    LaunchMode mode;
};

// Test logs name the case, not its bytes.
void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

class JoinArgumentsTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinArgumentsTest, JoinsAndParsesBack) {
    const JoinCase& c = GetParam();
    const std::string text = JoinArguments(c.arguments);
    EXPECT_EQ(text, c.text);
    CommandLine commandLine(text);
    bool ignoreMouse = false;
    PlaybackOptions playback;
    commandLine.Parse(ignoreMouse, playback);
    EXPECT_EQ(commandLine.fileName, c.fileName);
    EXPECT_EQ(commandLine.mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, JoinArgumentsTest,
    ::testing::Values(
        JoinCase{"None", {}, "", "", LaunchPlayback},
        JoinCase{"PlainName", {"a.mac"}, "a.mac", "a.mac", LaunchPlayback},
        JoinCase{
            "PlainNameAndSwitch", {"a.mac", "/record"}, "a.mac /record", "a.mac", LaunchRecord},
        JoinCase{"NameWithABlank",
                 {"my file.mac", "/record"},
                 "\"my file.mac\" /record",
                 "my file.mac",
                 LaunchRecord},
        JoinCase{
            "NameWithATab", {"my\tfile.mac"}, "\"my\tfile.mac\"", "my file.mac", LaunchPlayback},
        JoinCase{"EmptyName", {"", "/record"}, "\"\" /record", "", LaunchRecord},
        JoinCase{"NameOpeningWithAQuote",
                 {"\"odd", "/record"},
                 "\"\"odd\" /record",
                 "\"odd",
                 LaunchRecord},
        JoinCase{"NameInQuotes", {"\"odd\""}, "\"\"odd\"\"", "\"odd\"", LaunchPlayback},
        JoinCase{"NameEndingInAQuoteWithABlank",
                 {"a b\"", "-record"},
                 "\"a b\"\" -record",
                 "a b\"",
                 LaunchRecord},
        JoinCase{"QuoteInsideBeforeABlank", {"a\"b c"}, "\"a\"b c\"", "a\"b c", LaunchPlayback},
        JoinCase{"RunOfBlanksBecomesOne", {"a  b"}, "\"a  b\"", "a b", LaunchPlayback}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(JoinArgumentsTest, LeavesOutTheProgramsOwnName) {
    const char* argv[] = {"/usr/bin/Olvane", "my file.mac", "/record", nullptr};
    EXPECT_EQ(JoinArguments(3, argv), "\"my file.mac\" /record");
    EXPECT_EQ(JoinArguments(1, argv), "");
}

}  // namespace
}  // namespace olvane
