// The trampolines of the system journal hooks, called as the system calls them.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SystemJournal.h"

namespace olvane::win32 {
namespace {

std::vector<olvane::EVENTMSG> seen;
constexpr std::uint32_t kStartTick = 1000;

// Like the recording: rebases the time in the record it was given.
HookResult RebasingRecord(int code, std::uintptr_t, std::intptr_t lParam) {
    if (code == kHcAction) {
        auto& event = *reinterpret_cast<olvane::EVENTMSG*>(lParam);
        event.time -= kStartTick;
        seen.push_back(event);
    }
    return 7;
}

HookResult Offering(int code, std::uintptr_t, std::intptr_t lParam) {
    if (code == kHcGetNext) {
        *reinterpret_cast<olvane::EVENTMSG*>(lParam) = {WM_KEYDOWN, 0x1E41, 1, 5000, 0xFFFFFFFEu};
        return 12;
    }
    return 0;
}

class SystemJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        TheSystemJournal().AttachForTest(&RebasingRecord, &Offering);
    }
    void TearDown() override { TheSystemJournal().AttachForTest(nullptr, nullptr); }
};

TEST_F(SystemJournalTest, RecordSeesTheEventAndTheSystemGetsTheRebasedTime) {
    ::EVENTMSG system{};
    system.message = WM_LBUTTONDOWN;
    system.paramL = 300;
    system.paramH = 400;
    system.time = kStartTick + 2500;
    system.hwnd = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x00020304));
    EXPECT_EQ(SystemJournal::RecordTrampoline(HC_ACTION, 0, reinterpret_cast<LPARAM>(&system)), 7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, static_cast<std::uint32_t>(WM_LBUTTONDOWN));
    EXPECT_EQ(seen[0].paramL, 300u);
    EXPECT_EQ(seen[0].paramH, 400u);
    EXPECT_EQ(seen[0].time, 2500u);
    EXPECT_EQ(seen[0].hwnd, 0x00020304u);
    EXPECT_EQ(system.time, 2500u);
    EXPECT_EQ(system.paramL, 300u);
}

TEST_F(SystemJournalTest, OtherCodesReachTheProcedureUnconverted) {
    EXPECT_EQ(SystemJournal::RecordTrampoline(HC_SYSMODALON, 0, 0), 7);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SystemJournalTest, PlaybackFillsTheSystemRecordWithAWidenedHandle) {
    ::EVENTMSG system{};
    std::memset(&system, 0xCC, sizeof(system));
    EXPECT_EQ(SystemJournal::PlaybackTrampoline(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&system)),
              12);
    EXPECT_EQ(system.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(system.paramL, 0x1E41u);
    EXPECT_EQ(system.paramH, 1u);
    EXPECT_EQ(system.time, 5000u);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(system.hwnd), -2);
}

}  // namespace
}  // namespace olvane::win32
