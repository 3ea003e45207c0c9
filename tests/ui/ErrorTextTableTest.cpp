#include "ErrorTextTable.h"

#include <gtest/gtest.h>

namespace olvane {
namespace {

TEST(ErrorTextTable, KnowsTheCodesTheLibraryReturns) {
    ErrorTextTable table;
    EXPECT_EQ(table.TextFor(8), "Not enough memory is available to carry out this command.");
    EXPECT_EQ(table.TextFor(170), "The requested resource is in use.");
    EXPECT_EQ(table.TextFor(1167), "The device is not connected.");
    EXPECT_EQ(table.TextFor(1431), "The hook procedure is not installed.");
}

TEST(ErrorTextTable, HasNoTextForNoMacroFileOrUnknownCodes) {
    ErrorTextTable table;
    for (const std::int32_t code : {-1, 0, 1234567, -2147483647 - 1}) {
        EXPECT_EQ(table.TextFor(code), "") << code;
    }
}

}  // namespace
}  // namespace olvane
