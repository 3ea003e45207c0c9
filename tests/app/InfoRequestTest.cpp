#include "InfoRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace olvane {
namespace {

TEST(InfoRequest, OnlyTheWordInTheFileNamePlaceAsksForInformation) {
    struct Case {
        const char* text;
        InfoRequest expected;
    };
    const Case cases[] = {
        {"--help", InfoRequest::Usage},
        {"-h", InfoRequest::Usage},
        {"--version", InfoRequest::Version},
        {"  --help\t", InfoRequest::Usage},
        {"--help /record", InfoRequest::Usage},
        {"--version --help", InfoRequest::Version},
        {"", InfoRequest::None},
        {"   ", InfoRequest::None},
        {"macro.mac", InfoRequest::None},
        {"macro.mac --help", InfoRequest::None},  // a switch, passed over as unknown
        {"./-h", InfoRequest::None},              // a file that is really called so
        {"--Help", InfoRequest::None},
        {"-help", InfoRequest::None},
        {"--helpme", InfoRequest::None},
        {"/h", InfoRequest::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InfoRequestOf(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(InfoRequest, TheUsageOpensWithTheVersionAndNamesEverySwitch) {
    const std::string version = InfoText(InfoRequest::Version);
    const std::string usage = InfoText(InfoRequest::Usage);
    EXPECT_EQ(version, "Olvane 2.0.0.0\n");
    EXPECT_EQ(usage.compare(0, version.size(), version), 0) << usage;
    for (const char* word : {"Usage: Olvane [FILE [SWITCH...]]", "/playback", "/record",
                             "/ignoremouse", "/playbackatrecordedspeed", "/addtorecordedtime",
                             "/playbacktimeinterval:N", "/repeat:N", "--help", "--version"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(InfoText(InfoRequest::None), "");
}

}  // namespace
}  // namespace olvane
