// The DLL as a program sees it: loaded at start-up, called through its exports.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "OlvaneLib.h"
#include "TempFolder.h"

namespace {

// One folder for the program's files, removed when the program ends.
const olvane::test::TempFolder& Scratch() {
    static const olvane::test::TempFolder folder;
    return folder;
}

std::string TempPath(const char* name) {
    return Scratch().File(name);
}

TEST(LibraryExports, WrittenMacroReadsBackUnchanged) {
    const std::string path = TempPath("olvane-exports-roundtrip.mac");
    const OlvaneEventMsg written[] = {
        {0x100, 0x1E41, 1, 0, 0},
        {0x101, 0x1E41, 1, 25, 0},
        {0x20A, 640, 512, 60, 0xFFFFFF88u},
    };
    ASSERT_EQ(WriteMacroFile(path.c_str(), written, 3), 0);

    OlvaneEventMsg* events = nullptr;
    std::int32_t count = -1;
    ASSERT_EQ(ReadMacroFile(path.c_str(), &events, &count), 0);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].message, written[i].message) << i;
        EXPECT_EQ(events[i].paramL, written[i].paramL) << i;
        EXPECT_EQ(events[i].paramH, written[i].paramH) << i;
        EXPECT_EQ(events[i].time, written[i].time) << i;
        EXPECT_EQ(events[i].hwnd, written[i].hwnd) << i;
    }
    delete[] events;
    std::remove(path.c_str());
}

TEST(LibraryExports, MissingFileIsNoMacroAndLeavesOutputsAlone) {
    OlvaneEventMsg sentinel{};
    OlvaneEventMsg* events = &sentinel;
    std::int32_t count = 7;
    EXPECT_EQ(ReadMacroFile(TempPath("olvane-no-such-file.mac").c_str(), &events, &count), -1);
    EXPECT_EQ(events, &sentinel);
    EXPECT_EQ(count, 7);
}

TEST(LibraryExports, EventLoopHooksAreInertOnWindows) {
    EXPECT_EQ(OlvaneEventFd(), -1);
    OlvaneDispatchEvents();  // must return at once with no session running
}

}  // namespace
