#include "ErrorTextTable.h"

#include <gtest/gtest.h>

namespace olvane {
namespace {

// Every code that the library or its X11 layer can return has the text that
// Windows shows for it, so a failure reads the same on both platforms.
TEST(ErrorTextTable, KnowsTheCodesTheLibraryReturns) {
    ErrorTextTable table;
    const struct {
        std::int32_t code;
        const char* text;
    } cases[] = {
        {4, "The system cannot open the file."},
        {5, "Access is denied."},
        {8, "Not enough memory resources are available to process this command."},
        {31, "A device attached to the system is not functioning."},
        {50, "The request is not supported."},
        {87, "The parameter is incorrect."},
        {170, "The requested resource is in use."},
        {1167, "The device is not connected."},
        {1426, "Invalid hook procedure type."},
        {1427, "Invalid hook procedure."},
        {1428, "Cannot set nonlocal hook without a module handle."},
        {1429, "This hook procedure can only be set globally."},
        {1430, "The journal hook procedure is already installed."},
        {1431, "The hook procedure is not installed."},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(table.TextFor(entry.code), entry.text) << entry.code;
    }
}

TEST(ErrorTextTable, HasNoTextForNoMacroFileOrUnknownCodes) {
    ErrorTextTable table;
    for (const std::int32_t code : {-1, 0, 1234567, -2147483647 - 1}) {
        EXPECT_EQ(table.TextFor(code), "") << code;
    }
}

}  // namespace
}  // namespace olvane
