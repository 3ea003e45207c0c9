#include "CommandLineText.h"

#include <gtest/gtest.h>

namespace olvane::win32 {
namespace {

struct Case {
    const char* commandLine;
    const char* expected;
};

class TextAfterProgramNameTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextAfterProgramNameTest, SkipsTheProgramNameByTheSystemRules) {
    EXPECT_EQ(TextAfterProgramName(GetParam().commandLine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextAfterProgramNameTest,
    ::testing::Values(Case{"Olvane.exe", ""}, Case{"Olvane.exe   ", ""},
                      Case{"Olvane.exe a.mac /record", "a.mac /record"},
                      Case{"Olvane.exe\t \ta.mac", "a.mac"},
                      // A quoted program name keeps its blanks.
                      Case{"\"C:\\Program Files\\Olvane\\Olvane.exe\" a.mac", "a.mac"},
                      // Quotes toggle inside the name; the name ends at a blank outside them.
                      Case{"C:\\\"Program Files\"\\Olvane.exe \"my file.mac\" x",
                           "\"my file.mac\" x"},
                      // Quotes after the name, and blanks inside the rest, are the program's.
                      Case{"Olvane.exe \"a  b.mac\"  repeat:2 ", "\"a  b.mac\"  repeat:2 "},
                      // An unterminated quote swallows the whole line into the name.
                      Case{"\"Olvane.exe a.mac", ""}, Case{"", ""}));

TEST(TextAfterProgramName, NullGivesEmpty) {
    EXPECT_EQ(TextAfterProgramName(nullptr), "");
}

}  // namespace
}  // namespace olvane::win32
