#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ErrorBoxText.h"
#include "ResultCodes.h"
#include "platform/SystemErrorText.h"

namespace olvane::test {

// Every result the library can return gives the main window's error box a text
// through the platform's system texts, the file's name in it where the result
// is about the file, and no insert left unfilled.
inline void ExpectEveryResultHasAText(SystemErrorText& system) {
    const std::string file = "C:/macros/walk.mac";
    for (const ResultCode& row : kResultCodes) {
        SCOPED_TRACE(row.name);
        const std::string text = ErrorBoxText(system, row.code, file);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("%1"), std::string::npos) << text;
        EXPECT_EQ(text.find("error " + std::to_string(row.code)), std::string::npos) << text;
        if (std::string(row.text).find("%1") != std::string::npos) {
            EXPECT_NE(text.find(file), std::string::npos) << text;
        }
    }
}

}  // namespace olvane::test
