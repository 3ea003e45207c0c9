#include "ErrorTextTable.h"

#include <gtest/gtest.h>

#include "ErrorBoxText.h"
#include "ResultCodes.h"
#include "ResultTextWalk.h"

namespace olvane {
namespace {

// On Linux the table stands in for the system's texts: each Windows code of the
// library reads as Windows words it, and each of the library's own codes names
// the file it is about.
TEST(ErrorTextTable, EveryResultOfTheLibraryHasAText) {
    ErrorTextTable table;
    test::ExpectEveryResultHasAText(table);
    for (const ResultCode& row : kResultCodes) {
        SCOPED_TRACE(row.name);
        if (row.code > 0) {
            EXPECT_EQ(table.TextFor(row.code), row.text);
        } else {
            EXPECT_EQ(table.TextFor(row.code), "");
        }
    }
}

TEST(ErrorTextTable, TheLibrarysOwnCodesSayWhatIsWrongWithTheFile) {
    ErrorTextTable table;
    const struct {
        std::int32_t code;
        const char* file;
        const char* text;
    } cases[] = {
        {OLVANE_NOT_A_MACRO_FILE, "/home/me/notes.txt",
         "\"/home/me/notes.txt\" is not an Olvane macro file."},
        {OLVANE_NOT_A_MACRO_FILE, "", "The file is not an Olvane macro file."},
        {OLVANE_NOT_A_REGULAR_FILE, "/tmp/pipe",
         "\"/tmp/pipe\" is not a regular file but a pipe, a device or another special file. "
         "Only a regular file can hold a macro."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(table, c.code, c.file), c.text);
    }
}

TEST(ErrorTextTable, ACodeNobodyKnowsIsStillNamed) {
    ErrorTextTable table;
    for (const std::int32_t code : {0, 6, 1234567, -3, -2147483647 - 1}) {
        EXPECT_EQ(table.TextFor(code), "") << code;
        EXPECT_EQ(ErrorBoxText(table, code, "a.mac"),
                  "The operation failed with error " + std::to_string(code) + ".");
    }
}

}  // namespace
}  // namespace olvane
