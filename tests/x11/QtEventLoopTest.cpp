// The library driven from a Qt event loop: a QSocketNotifier on OlvaneEventFd
// calls OlvaneDispatchEvents, and a playback runs to its end while the thread
// sits in the modal loop of a message box, as it does in the program.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
int progressCalls = 0;
QMessageBox* openBox = nullptr;

void OnFinished() {
    finishedCalls += 1;
    // As the program does: the end is posted, and handled from the queue.
    QMetaObject::invokeMethod(openBox, "accept", Qt::QueuedConnection);
}

void OLVANE_CALLBACK OnProgress(int32_t, int32_t, int32_t, int32_t) {
    progressCalls += 1;
}

TEST(QtEventLoop, PlaybackCompletesInsideAModalMessageBox) {
    const olvane::test::TempFolder temp;
    const std::string path = temp.File("played.mac");
    constexpr int kEvents = 40;
    std::vector<OlvaneEventMsg> macro;
    for (int i = 0; i < kEvents; ++i) {
        macro.push_back(OlvaneEventMsg{0x200, static_cast<std::uint32_t>(400 + i), 333,
                                       static_cast<std::uint32_t>(10 * (i + 1)), 0});
    }
    ASSERT_EQ(WriteMacroFile(path.c_str(), macro.data(), kEvents), 0);

    QSocketNotifier notifier(OlvaneEventFd(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [] { OlvaneDispatchEvents(); });

    QMessageBox box(QMessageBox::Information, "Olvane", "Playing back");
    openBox = &box;
    int started = -2;
    QElapsedTimer clock;
    // Started once the box's own loop runs, so that the whole playback happens in it.
    QTimer::singleShot(0, &box, [&] {
        clock.start();
        started = PlaybackFrom(path.c_str(), OlvanePlaybackOptions{true, false, 0, 0}, OnFinished,
                               OnProgress);
        if (started != 0) {
            box.reject();
        }
    });
    QTimer::singleShot(10000, &box, [&box] { box.reject(); });  // never hang the suite
    const int result = box.exec();
    const qint64 elapsed = clock.elapsed();
    openBox = nullptr;
    std::remove(path.c_str());

    EXPECT_EQ(started, 0);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(progressCalls, kEvents);
    // The recorded timing held: the last event was due 400 ms after the start.
    EXPECT_GE(elapsed, 395);
    EXPECT_LT(elapsed, 2000);
    TestClient client;
    int x = 0;
    int y = 0;
    client.PointerAt(x, y);
    EXPECT_EQ(x, 400 + kEvents - 1);
    EXPECT_EQ(y, 333);
}

}  // namespace
}  // namespace olvane::x11::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    // The system's libxkbcommon-x11, which Qt's xcb platform loads, calls strndup
    // on a buffer without a terminator, which the sanitizer's strict string
    // checks stop at. The loop under test is Qt's event loop, not its window
    // system, so the sanitizer build runs it on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Listing the tests (as discovery does) needs no application.
    std::unique_ptr<QApplication> application;
    if (!GTEST_FLAG_GET(list_tests)) {
        application = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
