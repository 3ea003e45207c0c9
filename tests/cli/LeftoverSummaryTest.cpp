// What olvane-cli says of what it released, in words a person reads.

#include "LeftoverSummary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace olvane::cli {
namespace {

OlvaneLeftovers Report(std::uint32_t keys, std::uint32_t buttons, std::uint32_t repeats) {
    OlvaneLeftovers report{};
    report.keysReleased = keys;
    report.buttonsReleased = buttons;
    report.repeatsRestored = repeats;
    return report;
}

TEST(LeftoverSummary, SaysWhatWasReleased) {
    const struct {
        OlvaneLeftovers report;
        const char* said;
    } cases[] = {
        {Report(0, 0, 0), ""},
        {Report(1, 0, 0), "released 1 key"},
        {Report(0, 2, 0), "released 2 buttons"},
        {Report(4, 3, 1), "released 4 keys and 3 buttons; auto-repeat back on for 1 key"},
        {Report(0, 1, 2), "released 1 button; auto-repeat back on for 2 keys"},
        {Report(0, 0, 3), "auto-repeat back on for 3 keys"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(LeftoverSummary(row.report), row.said);
    }
}

TEST(LeftoverSummary, WarnsOfWhatItLeftAlone) {
    OlvaneLeftovers report{};
    EXPECT_TRUE(LeftoverWarnings(report).empty());
    std::strcpy(report.folder, "/run/user/1000/olvane");
    report.unreadableEntries = 2;
    report.sessionsRunning = 1;
    std::strcpy(report.folderProblem, "/run/user/1000/olvane is no folder that can be opened");
    EXPECT_EQ(LeftoverWarnings(report),
              (std::vector<std::string>{
                  "/run/user/1000/olvane is no folder that can be opened: what a killed "
                  "playback holds is neither kept nor released",
                  "2 entries of /run/user/1000/olvane are no readable record of a playback; "
                  "nothing was taken from them",
                  "1 playback of another process still runs; what it holds is left to it"}));
    report.unreadableEntries = 1;
    EXPECT_EQ(LeftoverWarnings(report)[1],
              "1 entry of /run/user/1000/olvane is no readable record of a playback; nothing "
              "was taken from it");
}

}  // namespace
}  // namespace olvane::cli
