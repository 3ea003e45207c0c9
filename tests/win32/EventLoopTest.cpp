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
    int steps = 0;
    DWORD stepThread = 0;
    EventLoop loop{[this] {
        ++steps;
        stepThread = GetCurrentThreadId();
    }};
};

TEST_F(EventLoopTest, EachPostedStepRunsOnceFromTheThreadsOwnMessageLoop) {
    ASSERT_TRUE(loop.Open()) << GetLastError();
    loop.Post();
    loop.Post();
    EXPECT_EQ(steps, 0);  // nothing runs before the thread retrieves its messages
    PumpMessages();
    EXPECT_EQ(steps, 2);
    PumpMessages();
    EXPECT_EQ(steps, 2);
}

// As the Timer's thread posts.
TEST_F(EventLoopTest, AStepPostedFromAnotherThreadRunsOnTheLoopsThread) {
    ASSERT_TRUE(loop.Open()) << GetLastError();
    std::thread([this] { loop.Post(); }).join();
    EXPECT_EQ(steps, 0);
    PumpMessages();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(stepThread, GetCurrentThreadId());
}

TEST_F(EventLoopTest, StepsStillQueuedAreDroppedWhenItCloses) {
    ASSERT_TRUE(loop.Open()) << GetLastError();
    loop.Post();
    loop.Close();
    PumpMessages();
    EXPECT_EQ(steps, 0);
    // Opened again, it runs what is posted from then on.
    ASSERT_TRUE(loop.Open()) << GetLastError();
    loop.Post();
    PumpMessages();
    EXPECT_EQ(steps, 1);
}

TEST_F(EventLoopTest, OpeningTwiceIsRefused) {
    ASSERT_TRUE(loop.Open()) << GetLastError();
    SetLastError(0);
    EXPECT_FALSE(loop.Open());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    loop.Post();
    PumpMessages();
    EXPECT_EQ(steps, 1);  // the window first opened still works
}

}  // namespace
}  // namespace olvane::win32
