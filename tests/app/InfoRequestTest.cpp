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
        {"macro.mac --help", InfoRequest::None},  // an unknown switch, no request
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

// A command line with a switch the program does not know is refused before
// anything starts, with a message that names each such switch as typed.
TEST(InfoRequest, UnknownSwitchesAreNamedInTheRefusal) {
    struct Case {
        const char* text;
        const char* refusal;  // empty: the command line may run
    };
    const Case cases[] = {
        {"", ""},
        {"macro.mac", ""},
        {"--help", ""},
        {"/record", ""},  // the file name
        {"macro.mac /record -repeat:3 xplaybacktimeinterval:abc /ignoremouse:no", ""},
        {"macro.mac --record",
         "Unknown switch \"--record\": nothing was started. Olvane --help lists the switches."},
        {"\"my macro.mac\" /Record /rec",
         "Unknown switches \"/Record\" and \"/rec\": nothing was started. Olvane --help lists the "
         "switches."},
        {"m.mac /record:yes / /repeat",
         "Unknown switches \"/record:yes\", \"/\" and \"/repeat\": nothing was started. Olvane "
         "--help lists the switches."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineRefusal(c.text), c.refusal) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace olvane
