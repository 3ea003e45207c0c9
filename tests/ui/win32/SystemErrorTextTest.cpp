#include "SystemErrorText.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace olvane::win32 {
namespace {

TEST(SystemErrorText, GivesTheSystemsTextForAKnownCode) {
    char expected[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   ERROR_ACCESS_DENIED, 0, expected, sizeof expected, nullptr);
    ASSERT_NE(expected[0], '\0');
    EXPECT_EQ(SystemErrorText(ERROR_ACCESS_DENIED), expected);
}

TEST(SystemErrorText, IsEmptyWhenTheSystemHasNoText) {
    // -1 is what the library returns for a file that is no macro file.
    EXPECT_EQ(SystemErrorText(-1), "");
    EXPECT_EQ(SystemErrorText(0x2FFFFFFF), "");
}

}  // namespace
}  // namespace olvane::win32
