#include "Win32SystemErrorText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ResultTextWalk.h"

namespace olvane::win32 {
namespace {

TEST(Win32SystemErrorText, GivesTheSystemsTextForAKnownCode) {
    char expected[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   ERROR_FILE_NOT_FOUND, 0, expected, sizeof expected, nullptr);
    ASSERT_NE(expected[0], '\0');
    Win32SystemErrorText text;
    EXPECT_EQ(text.TextFor(ERROR_FILE_NOT_FOUND), expected);
}

TEST(Win32SystemErrorText, IsEmptyWhenTheSystemHasNoText) {
    Win32SystemErrorText text;
    // -1 is what the library returns for a file that is no macro file.
    EXPECT_EQ(text.TextFor(-1), "");
    EXPECT_EQ(text.TextFor(0x2FFFFFFF), "");
}

// The system's texts, with the table's where the system has none, leave no
// result of the library without words.
TEST(Win32SystemErrorText, EveryResultOfTheLibraryHasAText) {
    Win32SystemErrorText text;
    test::ExpectEveryResultHasAText(text);
}

}  // namespace
}  // namespace olvane::win32
