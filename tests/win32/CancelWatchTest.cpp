// How the user's Ctrl+Esc reaches the threads of the watching sessions.

#include "CancelWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace olvane::win32 {
namespace {

// The cancels waiting in the calling thread's queue, taken out of it.
int TakeCancels() {
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_CANCELJOURNAL, WM_CANCELJOURNAL, PM_REMOVE)) {
        ++count;
    }
    return count;
}

// The thread of another session, with a message queue of its own.
class Session {
public:
    Session() {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        go_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        worker_ = std::thread([this] {
            id_ = GetCurrentThreadId();
            TakeCancels();
            SetEvent(ready_);
            while (WaitForSingleObject(go_, INFINITE) == WAIT_OBJECT_0 && !quit_) {
                cancels_ += TakeCancels();
                SetEvent(done_);
            }
        });
        WaitForSingleObject(ready_, INFINITE);
    }
    ~Session() {
        quit_ = true;
        SetEvent(go_);
        worker_.join();
        CloseHandle(ready_);
        CloseHandle(go_);
        CloseHandle(done_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    DWORD Id() const { return id_; }
    // The cancels the thread has received so far.
    int Cancels() {
        SetEvent(go_);
        WaitForSingleObject(done_, INFINITE);
        return cancels_;
    }

private:
    HANDLE ready_;
    HANDLE go_;
    HANDLE done_;
    DWORD id_ = 0;
    std::atomic<int> cancels_{0};
    std::atomic<bool> quit_{false};
    std::thread worker_;
};

class CancelWatchTest : public ::testing::Test {
protected:
    void SetUp() override { TakeCancels(); }  // makes this thread's queue
    CancelWatch watch_;
    const DWORD self_ = GetCurrentThreadId();
};

TEST_F(CancelWatchTest, NothingIsSentWithoutAWatcher) {
    EXPECT_FALSE(watch_.Deliver());
    EXPECT_EQ(TakeCancels(), 0);
}

TEST_F(CancelWatchTest, ARecordingAndAPlaybackOnOneThreadGetOneCancelBetweenThem) {
    ASSERT_TRUE(watch_.Add(self_));
    ASSERT_TRUE(watch_.Add(self_));
    EXPECT_TRUE(watch_.Deliver());
    EXPECT_EQ(TakeCancels(), 1);
    // Pressed again: the sessions have had their cancel, and their thread ends them.
    EXPECT_TRUE(watch_.Deliver());
    EXPECT_EQ(TakeCancels(), 0);
}

TEST_F(CancelWatchTest, SessionsOnTwoThreadsGetOneCancelEach) {
    Session other;
    ASSERT_TRUE(watch_.Add(self_));
    ASSERT_TRUE(watch_.Add(other.Id()));
    EXPECT_TRUE(watch_.Deliver());
    EXPECT_TRUE(watch_.Deliver());
    EXPECT_EQ(TakeCancels(), 1);
    EXPECT_EQ(other.Cancels(), 1);
}

TEST_F(CancelWatchTest, AThirdWatcherIsRefusedUntilOneGoes) {
    ASSERT_TRUE(watch_.Add(self_));
    ASSERT_TRUE(watch_.Add(self_));
    SetLastError(0);
    EXPECT_FALSE(watch_.Add(self_));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(watch_.Remove(self_));
    EXPECT_TRUE(watch_.Add(self_));
}

TEST_F(CancelWatchTest, AWatcherThatGoesIsSentNothingAndANewOneIsSentItsOwn) {
    Session other;
    ASSERT_TRUE(watch_.Add(self_));
    ASSERT_TRUE(watch_.Add(other.Id()));
    EXPECT_TRUE(watch_.Deliver());
    EXPECT_EQ(TakeCancels(), 1);
    EXPECT_TRUE(watch_.Remove(self_));
    EXPECT_FALSE(watch_.Remove(self_));
    ASSERT_TRUE(watch_.Add(self_));  // the next session of this thread
    EXPECT_TRUE(watch_.Deliver());
    EXPECT_EQ(TakeCancels(), 1);
    EXPECT_EQ(other.Cancels(), 1);
}

struct KeyCase {
    const char* name;
    std::uint32_t virtualKey;
    bool control;
    bool alt;
    bool injected;
    bool cancels;
};

class CancelKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CancelKey, OnlyTheUsersControlEscapeCancels) {
    const KeyCase& c = GetParam();
    Modifiers held;
    held.control = c.control;
    held.alt = c.alt;
    EXPECT_EQ(CancelWatch::IsCancel(c.virtualKey, held, c.injected), c.cancels);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CancelKey,
    ::testing::Values(KeyCase{"ControlEscape", VK_ESCAPE, true, false, false, true},
                      KeyCase{"ControlAltEscape", VK_ESCAPE, true, true, false, true},
                      KeyCase{"EscapeAlone", VK_ESCAPE, false, false, false, false},
                      KeyCase{"AltEscape", VK_ESCAPE, false, true, false, false},
                      KeyCase{"InjectedControlEscape", VK_ESCAPE, true, false, true, false},
                      KeyCase{"ControlOtherKey", 'C', true, false, false, false}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace olvane::win32
