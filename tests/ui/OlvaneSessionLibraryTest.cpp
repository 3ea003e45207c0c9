// The adapter over the real library, on the paths that need no input system.
#include "OlvaneSessionLibrary.h"

#include <gtest/gtest.h>

#if defined(__unix__)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

#include "TempFolder.h"

namespace olvane {
namespace {

int finishedCalls = 0;
void CountFinished() {
    ++finishedCalls;
}
void OLVANE_CALLBACK IgnoreProgress(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

class OlvaneSessionLibraryTest : public ::testing::Test {
protected:
    OlvaneSessionLibraryTest() { finishedCalls = 0; }

    OlvaneSessionLibrary library_;
    test::TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.Path();
};

TEST_F(OlvaneSessionLibraryTest, NoRecordingYetHasNothingToReport) {
    std::string path = "left over";
    EXPECT_EQ(library_.GetLastRecordingOutcome(path), 0);
    EXPECT_EQ(path, "");
}

TEST_F(OlvaneSessionLibraryTest, EndSessionsWithoutSessionsCallsNothingBack) {
    library_.EndSessions(kCloseWindowKeys);
    EXPECT_EQ(finishedCalls, 0);
}

TEST_F(OlvaneSessionLibraryTest, PlaybackOfWhatIsNoMacroFileIsRefused) {
    const std::string missing = (folder_ / "missing.mac").string();
    EXPECT_EQ(library_.PlaybackFrom(missing, PlaybackOptions{}, CountFinished, IgnoreProgress), -1);
    const std::string notMacro = (folder_ / "notes.txt").string();
    std::ofstream(notMacro) << "not a macro";
    EXPECT_EQ(library_.PlaybackFrom(notMacro, PlaybackOptions{}, CountFinished, IgnoreProgress),
              -1);
    EXPECT_EQ(finishedCalls, 0);
}

#if defined(__unix__)
// The library finds no macro file in a pipe or a device; the program says what
// they are, as it did when the library told them apart.
TEST_F(OlvaneSessionLibraryTest, PlaybackOfAPipeOrADeviceIsNamedAsSuch) {
    const std::string fifo = (folder_ / "pipe.mac").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& special : {fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
        SCOPED_TRACE(special);
        EXPECT_EQ(library_.PlaybackFrom(special, PlaybackOptions{}, CountFinished, IgnoreProgress),
                  OLVANE_NOT_A_REGULAR_FILE);
        EXPECT_EQ(library_.MacroEventCount(special), -1);
    }
    // A folder is no macro file, as before.
    EXPECT_EQ(
        library_.PlaybackFrom(folder_.string(), PlaybackOptions{}, CountFinished, IgnoreProgress),
        OLVANE_NOT_A_MACRO_FILE);
    EXPECT_EQ(finishedCalls, 0);
}
#endif

// What the overlay shows as a playback's length before its first event.
TEST_F(OlvaneSessionLibraryTest, CountsTheEventsOfAMacroFile) {
    const std::string macro = (folder_ / "three.mac").string();
    const OlvaneEventMsg events[3] = {
        {0x100, 'A', 30, 0, 0}, {0x101, 'A', 30, 20, 0}, {0x100, 'B', 48, 40, 0}};
    ASSERT_EQ(WriteMacroFile(macro.c_str(), events, 3), 0);
    EXPECT_EQ(library_.MacroEventCount(macro), 3);
    const std::string empty = (folder_ / "empty.mac").string();
    ASSERT_EQ(WriteMacroFile(empty.c_str(), nullptr, 0), 0);
    EXPECT_EQ(library_.MacroEventCount(empty), 0);
    const std::string notMacro = (folder_ / "notes.txt").string();
    std::ofstream(notMacro) << "not a macro";
    EXPECT_EQ(library_.MacroEventCount(notMacro), -1);
    EXPECT_EQ(library_.MacroEventCount((folder_ / "missing.mac").string()), -1);
}

}  // namespace
}  // namespace olvane
