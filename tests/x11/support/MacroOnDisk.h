#pragma once
// A macro file's records as the library reads them back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OlvaneLib.h"

namespace olvane::x11::test {

// The records of the macro file at path; none (and a failure) when it is none.
inline std::vector<OlvaneEventMsg> ReadMacro(const std::string& path) {
    OlvaneEventMsg* events = nullptr;
    int32_t count = 0;
    EXPECT_EQ(ReadMacroFile(path.c_str(), &events, &count), 0);
    std::vector<OlvaneEventMsg> records(events, events + count);
    FreeMacroEvents(events);
    return records;
}

}  // namespace olvane::x11::test
