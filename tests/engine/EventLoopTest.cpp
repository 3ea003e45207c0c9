// Sessions driven from a program's event loop: work posted to the fake system
// waits until OlvaneEventFd says so and OlvaneDispatchEvents does it.

#include "CRecordingSession.h"
#include "EngineFixture.h"
#include "FakeEventLoop.h"

#if defined(__unix__)
#include <poll.h>

namespace olvane::test {
namespace {

bool Readable(int fd) {
    pollfd watch{fd, POLLIN, 0};
    return ::poll(&watch, 1, 0) == 1 && (watch.revents & POLLIN) != 0;
}

class EventLoopTest : public EngineTest {
protected:
    fake::FakeEventLoop& loop_ = fake::EventLoop();
};

TEST_F(EventLoopTest, PostedInputIsRecordedOnlyWhenDispatched) {
    const std::string path = MacroPath();
    ASSERT_EQ(RecordTo(path.c_str(), 0, OnFinished), 0);
    const int fd = OlvaneEventFd();
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(Readable(fd));

    loop_.Post([this] {
        system_.Advance(15);
        system_.Record(Event(kWmKeyDown, 'D'));
    });
    EXPECT_TRUE(Readable(fd));
    EXPECT_TRUE(Library().activeRecording->Events().empty());

    OlvaneDispatchEvents();
    EXPECT_FALSE(Readable(fd));
    ASSERT_EQ(Library().activeRecording->Events().size(), 1u);
    EXPECT_EQ(Library().activeRecording->Events()[0].time, 15u);
    EXPECT_EQ(OlvaneEventFd(), fd);  // the same descriptor for the whole run
}

TEST_F(EventLoopTest, WorkPostedByWorkWaitsForTheNextDispatch) {
    int ran = 0;
    loop_.Post([&] {
        ++ran;
        loop_.Post([&] { ++ran; });
    });
    OlvaneDispatchEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Readable(OlvaneEventFd()));
    OlvaneDispatchEvents();
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(Readable(OlvaneEventFd()));
}

TEST_F(EventLoopTest, ResetDropsWaitingWork) {
    int ran = 0;
    loop_.Post([&] { ++ran; });
    system_.Reset();
    EXPECT_FALSE(Readable(OlvaneEventFd()));
    OlvaneDispatchEvents();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace olvane::test

#endif
