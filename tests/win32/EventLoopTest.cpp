// Where the playback's steps run: any message loop of the thread that opened the loop.

#include "EventLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace olvane::win32 {
namespace {

// Runs the calling thread's queue dry, as any message loop would.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

class EventLoopTest : public ::testing::Test {
protected:
    int steps_ = 0;
    DWORD stepThread_ = 0;
    EventLoop loop_{[this] {
        ++steps_;
        stepThread_ = GetCurrentThreadId();
    }};
};

TEST_F(EventLoopTest, EachPostedStepRunsOnceFromTheThreadsOwnMessageLoop) {
    ASSERT_TRUE(loop_.Open()) << GetLastError();
    loop_.Post();
    loop_.Post();
    EXPECT_EQ(steps_, 0);  // nothing runs before the thread retrieves its messages
    PumpMessages();
    EXPECT_EQ(steps_, 2);
    PumpMessages();
    EXPECT_EQ(steps_, 2);
}

// As the Timer's thread posts.
TEST_F(EventLoopTest, AStepPostedFromAnotherThreadRunsOnTheLoopsThread) {
    ASSERT_TRUE(loop_.Open()) << GetLastError();
    std::thread([this] { loop_.Post(); }).join();
    EXPECT_EQ(steps_, 0);
    PumpMessages();
    EXPECT_EQ(steps_, 1);
    EXPECT_EQ(stepThread_, GetCurrentThreadId());
}

TEST_F(EventLoopTest, StepsStillQueuedAreDroppedWhenItCloses) {
    ASSERT_TRUE(loop_.Open()) << GetLastError();
    loop_.Post();
    loop_.Close();
    PumpMessages();
    EXPECT_EQ(steps_, 0);
    // Opened again, it runs what is posted from then on.
    ASSERT_TRUE(loop_.Open()) << GetLastError();
    loop_.Post();
    PumpMessages();
    EXPECT_EQ(steps_, 1);
}

TEST_F(EventLoopTest, OpeningTwiceIsRefused) {
    ASSERT_TRUE(loop_.Open()) << GetLastError();
    SetLastError(0);
    EXPECT_FALSE(loop_.Open());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    loop_.Post();
    PumpMessages();
    EXPECT_EQ(steps_, 1);  // the window first opened still works
}

}  // namespace
}  // namespace olvane::win32
