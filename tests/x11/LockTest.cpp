// A locked screen ends a session on a private X server: a playback typing into
// a terminal stops as a cancel when a client locks the screen as a screen
// locker does, or when the screen saver comes on, so that nothing of the macro
// reaches a password prompt, and nothing it held stays down. A menu that takes
// the keyboard while the macro works in it is no lock.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "MessageKinds.h"
#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/GrabbingClient.h"
#include "support/LibraryLoop.h"
#include "support/Terminal.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
int progressCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}
void OLVANE_CALLBACK OnProgress(int32_t, int32_t, int32_t, int32_t) {
    progressCalls += 1;
}

constexpr std::uint8_t kVkShift = 0x10;
constexpr std::uint8_t kScanLShift = 0x2A;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kScanReturn = 0x1C;
// Set-1 scan codes of the letters A to Z.
constexpr std::uint8_t kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// When the screen locks: some letters in, most still to come.
constexpr int kLockAtMs = 400;

OlvaneEventMsg Key(std::uint32_t message, std::uint8_t vk, std::uint8_t scan, std::uint32_t time) {
    return OlvaneEventMsg{message, vk | (std::uint32_t{scan} << 8), 1, time, 0};
}

// Shift and the left button held while the alphabet is typed into the
// terminal, a letter every 40 ms, then both let go and Return.
std::vector<OlvaneEventMsg> ShiftedAlphabet() {
    std::vector<OlvaneEventMsg> macro = {
        Key(kWmKeyDown, kVkShift, kScanLShift, 10),
        OlvaneEventMsg{kWmLButtonDown, 200, 130, 20, 0},
    };
    std::uint32_t time = 50;
    for (int letter = 0; letter < 26; ++letter, time += 40) {
        const auto vk = static_cast<std::uint8_t>('A' + letter);
        macro.push_back(Key(kWmKeyDown, vk, kLetterScans[letter], time));
        macro.push_back(Key(kWmKeyUp, vk, kLetterScans[letter], time + 15));
    }
    macro.push_back(OlvaneEventMsg{kWmLButtonUp, 200, 130, time, 0});
    macro.push_back(Key(kWmKeyUp, kVkShift, kScanLShift, time + 10));
    macro.push_back(Key(kWmKeyDown, kVkReturn, kScanReturn, time + 20));
    macro.push_back(Key(kWmKeyUp, kVkReturn, kScanReturn, time + 30));
    return macro;
}

class Lock : public ::testing::Test {
protected:
    void SetUp() override {
        finishedCalls = 0;
        progressCalls = 0;
        ASSERT_TRUE(terminal_.Ready());
        loop_.RunFor(50);
    }
    void TearDown() override {
        EndSessions();
        std::remove(path_.c_str());
    }

    void StartPlayback() {
        macro_ = ShiftedAlphabet();
        ASSERT_EQ(
            WriteMacroFile(path_.c_str(), macro_.data(), static_cast<std::uint32_t>(macro_.size())),
            0);
        ASSERT_EQ(PlaybackFrom(path_.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished,
                               OnProgress),
                  0);
    }

    // What the terminal holds once the line typed so far is ended by hand.
    std::string TypedLine() {
        loop_.RunFor(300);  // a playback that went on would type more in here
        client_.Tap(XK_Return);
        loop_.RunUntil([this] { return !terminal_.Text().empty(); }, 5000);
        loop_.RunFor(100);
        return terminal_.Text();
    }

    // The playback ended as a cancel, before its end, with nothing left down;
    // the terminal has a part of the alphabet and nothing after it.
    void ExpectCancelledPartWay() {
        EXPECT_EQ(finishedCalls, 1);
        EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_CANCELLED);
        EXPECT_LT(progressCalls, static_cast<int>(macro_.size()) - 4);
        client_.Sync();
        EXPECT_EQ(client_.HeldDown(), "");
    }

    void ExpectAPartOfTheAlphabet(const std::string& typed) {
        ASSERT_GE(typed.size(), 2u) << typed;
        EXPECT_EQ(typed.back(), '\n');
        const std::string letters = typed.substr(0, typed.size() - 1);
        EXPECT_LT(letters.size(), 26u) << typed;
        EXPECT_EQ(letters, std::string(kAlphabet).substr(0, letters.size())) << typed;
    }

    olvane::test::TempFolder temp_;
    std::string path_ = temp_.File("typed.mac");
    std::vector<OlvaneEventMsg> macro_;
    Terminal terminal_;
    TestClient client_{nullptr, kHandPaceMs};
    LibraryLoop loop_;
};

struct LockCase {
    const char* name;
    GrabbingClient::Order order;
};

void PrintTo(const LockCase& row, std::ostream* out) {
    *out << row.name;
}

class ScreenLocker : public Lock, public ::testing::WithParamInterface<LockCase> {};

INSTANTIATE_TEST_SUITE_P(
    Orders, ScreenLocker,
    ::testing::Values(LockCase{"MapThenGrab", GrabbingClient::Order::MapThenGrab},
                      LockCase{"GrabRootThenMap", GrabbingClient::Order::GrabRootThenMap}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(ScreenLocker, EndsThePlaybackAsACancelAndNothingReachesIt) {
    GrabbingClient locker;
    StartPlayback();
    const std::vector<ScriptStep> script = {
        {kLockAtMs, [&] { ASSERT_TRUE(locker.LockScreen(GetParam().order)); }},
    };
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    loop_.RunFor(300);
    ExpectCancelledPartWay();
    EXPECT_EQ(locker.KeyPresses(), 0);
    locker.Release();
    ExpectAPartOfTheAlphabet(TypedLine());
}

TEST_F(Lock, TheScreenSaverComingOnEndsThePlayback) {
    StartPlayback();
    const std::vector<ScriptStep> script = {
        {kLockAtMs, [&] { client_.ActivateScreenSaver(); }},
    };
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    loop_.RunFor(300);
    ExpectCancelledPartWay();
    ExpectAPartOfTheAlphabet(TypedLine());
}

TEST_F(Lock, APlaybackStartedOnALockedScreenPlaysNothing) {
    GrabbingClient locker;
    ASSERT_TRUE(locker.LockScreen());
    StartPlayback();
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000));
    loop_.RunFor(300);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_CANCELLED);
    EXPECT_EQ(progressCalls, 0);
    EXPECT_EQ(locker.KeyPresses(), 0);
    client_.Sync();
    EXPECT_EQ(client_.HeldDown(), "");
}

// A menu takes the keyboard too, while the macro types into it: the macro's
// own business, not a lock.
TEST_F(Lock, AMenuThatTakesTheKeyboardLetsThePlaybackGoOn) {
    GrabbingClient menu;
    StartPlayback();
    const std::vector<ScriptStep> script = {
        {kLockAtMs, [&] { ASSERT_TRUE(menu.OpenMenu()); }},
        {kLockAtMs + 200, [&] { menu.Release(); }},
    };
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK), OLVANE_END_COMPLETED);
    EXPECT_EQ(progressCalls, static_cast<int>(macro_.size()));
}

// While the screen is locked the user types a password; a recording must not
// keep it. It ends as a cancel, with what went before the lock written.
TEST_F(Lock, ARecordingEndsAndKeepsNothingTypedIntoTheLocker) {
    GrabbingClient locker;
    ASSERT_EQ(RecordTo(path_.c_str(), 1, OnFinished), 0);
    const std::vector<ScriptStep> script = {
        {50, [&] { client_.Type("ab"); }},
        {200, [&] { ASSERT_TRUE(locker.LockScreen()); }},
        {400, [&] { client_.Type("secret"); }},
    };
    ASSERT_TRUE(loop_.RunUntil([] { return finishedCalls > 0; }, 5000, script));
    loop_.RunFor(100);
    EXPECT_EQ(GetLastSessionEnd(OLVANE_SESSION_RECORDING), OLVANE_END_CANCELLED);
    EXPECT_EQ(locker.KeyPresses(), 6);
    OlvaneEventMsg* events = nullptr;
    int32_t count = 0;
    ASSERT_EQ(ReadMacroFile(path_.c_str(), &events, &count), 0);
    std::string recorded;
    for (int32_t i = 0; i < count; ++i) {
        if (events[i].message == kWmKeyDown) {
            recorded += static_cast<char>(events[i].paramL & 0xFF);
        }
    }
    FreeMacroEvents(events);
    EXPECT_EQ(recorded, "AB");
}

}  // namespace
}  // namespace olvane::x11::test
