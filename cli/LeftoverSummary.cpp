#include "LeftoverSummary.h"

namespace olvane::cli {
namespace {

std::string Count(std::uint32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string LeftoverSummary(const OlvaneLeftovers& report) {
    std::string released;
    if (report.keysReleased > 0) {
        released = Count(report.keysReleased, "key", "keys");
    }
    if (report.buttonsReleased > 0) {
        released +=
            (released.empty() ? "" : " and ") + Count(report.buttonsReleased, "button", "buttons");
    }
    std::string text = released.empty() ? "" : "released " + released;
    if (report.repeatsRestored > 0) {
        text += (text.empty() ? "" : "; ") + std::string("auto-repeat back on for ") +
                Count(report.repeatsRestored, "key", "keys");
    }
    return text;
}

std::vector<std::string> LeftoverWarnings(const OlvaneLeftovers& report) {
    std::vector<std::string> warnings;
    if (report.folderProblem[0] != '\0') {
        warnings.push_back(std::string(report.folderProblem) +
                           ": what a killed playback holds is neither kept nor released");
    }
    if (report.unreadableEntries > 0) {
        warnings.push_back(Count(report.unreadableEntries, "entry", "entries") + " of " +
                           report.folder + (report.unreadableEntries == 1 ? " is" : " are") +
                           " no readable record of a playback; nothing was taken from " +
                           (report.unreadableEntries == 1 ? "it" : "them"));
    }
    if (report.sessionsRunning > 0) {
        warnings.push_back(
            Count(report.sessionsRunning, "playback", "playbacks") + " of another process still " +
            (report.sessionsRunning == 1 ? "runs" : "run") + "; what it holds is left to it");
    }
    return warnings;
}

}  // namespace olvane::cli
