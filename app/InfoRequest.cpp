#include "InfoRequest.h"

#include <cstddef>
#include <vector>

#include "CommandLine.h"
#include "PlaybackOptions.h"

namespace olvane {
namespace {

constexpr const char* kUsage =
    "\n"
    "Usage: Olvane [FILE [SWITCH...]]\n"
    "       Olvane --help | -h | --version\n"
    "\n"
    "Without FILE the main window opens with the file used last. With FILE,\n"
    "Olvane plays the macro back at once, or records into it with /record.\n"
    "A switch begins with any one character (/record, -record); for one\n"
    "setting the last switch wins; they are never saved. Any other switch\n"
    "is refused, and nothing starts.\n"
    "\n"
    "  /playback                     play FILE back (the default)\n"
    "  /record                       record into FILE until Pause is held down\n"
    "  /ignoremouse[:yes|:no]        leave mouse input out of the recording\n"
    "  /playbackatrecordedspeed[:yes|:no]\n"
    "                                play at the recorded timing, or at the interval\n"
    "  /addtorecordedtime[:yes|:no]  add the interval to each recorded pause\n"
    "  /playbacktimeinterval:N       the interval in milliseconds\n"
    "  /repeat:N                     play N more times after the first\n"
    "\n"
    "Control+Esc ends a recording or a playback at any time.\n";

// "a", "a" and "b", or "a", "b" and "c": each quoted.
std::string QuotedList(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            list += i + 1 == words.size() ? " and " : ", ";
        }
        list += '"' + words[i] + '"';
    }
    return list;
}

std::string VersionLine() {
    return std::string("Olvane ") + OLVANE_VERSION + "\n";
}

}  // namespace

InfoRequest InfoRequestOf(const std::string& commandLineText) {
    CommandLine commandLine(commandLineText);
    const std::string word = commandLine.ReadFileName();
    if (word == "--help" || word == "-h") {
        return InfoRequest::Usage;
    }
    if (word == "--version") {
        return InfoRequest::Version;
    }
    return InfoRequest::None;
}

std::string InfoText(InfoRequest request) {
    switch (request) {
        case InfoRequest::Usage:
            return VersionLine() + kUsage;
        case InfoRequest::Version:
            return VersionLine();
        case InfoRequest::None:
            break;
    }
    return {};
}

std::string CommandLineRefusal(const std::string& commandLineText) {
    CommandLine commandLine(commandLineText);
    bool ignoreMouse = false;
    PlaybackOptions playback;
    commandLine.Parse(ignoreMouse, playback);
    const std::vector<std::string>& unknown = commandLine.unknownSwitches;
    if (unknown.empty()) {
        return {};
    }
    return std::string(unknown.size() == 1 ? "Unknown switch " : "Unknown switches ") +
           QuotedList(unknown) + ": nothing was started. Olvane --help lists the switches.";
}

}  // namespace olvane
