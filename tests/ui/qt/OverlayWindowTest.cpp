// The overlay as a real X window: where it sits, what it lets through, and
// that it never takes the focus.
#include "OverlayWindow.h"

#include "QtStatusView.h"
#include "StatusWindow.h"
#include "SteadyTickSource.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWidget>
#include <memory>

#include "Wait.h"
#include "support/TestClient.h"

namespace olvane {
namespace {

using test::WaitFor;

// A plain window that counts the clicks it receives.
class ClickTarget : public QWidget {
public:
    int clicks = 0;
    QPoint lastClick;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++clicks;
        lastClick = event->globalPosition().toPoint();
    }
};

class OverlayWindowTest : public testing::Test {
protected:
    // A focused window under the screen's top-right corner, where the overlay goes.
    void ShowTarget() {
        target_.setWindowTitle(QStringLiteral("Beneath the overlay"));
        target_.setGeometry(input_.ScreenWidth() - 500, 60, 480, 300);
        target_.show();
        target_.activateWindow();
        ASSERT_TRUE(WaitFor([&] { return target_.isActiveWindow(); }));
        // Stretch it up to the top edge, under where the overlay will be.
        int x = 0, y = 0, w = 0, h = 0;
        const Window targetWindow = static_cast<Window>(target_.winId());
        ASSERT_TRUE(input_.Geometry(targetWindow, x, y, w, h));
        targetTop_ = y;
    }

    void ShowOverlay() {
        overlay_.MoveToTopRight();
        overlay_.ShowWithoutActivating();
        const Window window = static_cast<Window>(overlay_.winId());
        ASSERT_TRUE(WaitFor([&] { return input_.IsMapped(window); }));
        test::Spin(300);
    }

    x11::test::TestClient input_{nullptr, x11::test::kHandPaceMs};
    ClickTarget target_;
    int targetTop_ = 0;
    OverlayWindow overlay_;
};

TEST_F(OverlayWindowTest, SitsInTheTopRightCornerOfThePrimaryScreen) {
    ShowOverlay();
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(input_.Geometry(static_cast<Window>(overlay_.winId()), x, y, w, h));
    EXPECT_EQ(x + w, input_.ScreenWidth());
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, overlay_.width());
    EXPECT_EQ(h, overlay_.height());
}

// Through the overlay's logic: what its initialisation asks of the window.
TEST(StatusViewTest, InitialisationMakesItTranslucentTopRightWithTheLogicsFonts) {
    x11::test::TestClient input{nullptr, x11::test::kHandPaceMs};
    SteadyTickSource ticks;
    StatusWindow overlay(std::make_unique<QtStatusView>(), ticks);
    overlay.Create();
    overlay.ShowNoActivate();
    OverlayWindow* window = static_cast<QtStatusView&>(overlay.View()).Window();
    ASSERT_NE(window, nullptr);
    const Window id = static_cast<Window>(window->winId());
    ASSERT_TRUE(test::WaitFor([&] { return input.IsMapped(id); }));

    unsigned long opacity = 0;
    ASSERT_TRUE(input.CardinalProperty(id, "_NET_WM_WINDOW_OPACITY", opacity));
    EXPECT_NEAR(static_cast<double>(opacity) / 0xFFFFFFFFul, 178.0 / 255.0, 0.002);

    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(input.Geometry(id, x, y, w, h));
    EXPECT_EQ(x + w, input.ScreenWidth());
    EXPECT_EQ(y, 0);

    // No main dialog: an idle overlay, its time font the 12-point one.
    EXPECT_EQ(window->Label(OverlayWindow::kState)->text(), QStringLiteral("Idle"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d+:\\d\\d:\\d\\d$"))
                    .match(window->Label(OverlayWindow::kTime)->text())
                    .hasMatch());
    EXPECT_DOUBLE_EQ(window->Label(OverlayWindow::kTitle)->font().pointSizeF(), 15.0);
    EXPECT_DOUBLE_EQ(window->Label(OverlayWindow::kState)->font().pointSizeF(), 10.0);
    EXPECT_DOUBLE_EQ(window->Label(OverlayWindow::kTime)->font().pointSizeF(), 12.0);
    EXPECT_FALSE(window->Label(OverlayWindow::kProgress)->isVisible());
    EXPECT_EQ(window->Label(OverlayWindow::kTitle)->text(), QStringLiteral("Olvane"));
}

TEST_F(OverlayWindowTest, NeverTakesTheFocus) {
    ShowTarget();
    auto* edit = new QLineEdit(&target_);
    edit->show();
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
    const Window focusBefore = input_.Focus();
    ShowOverlay();
    EXPECT_TRUE(target_.isActiveWindow());
    EXPECT_FALSE(overlay_.isActiveWindow());
    EXPECT_EQ(input_.Focus(), focusBefore);
    // Typing still goes to the window that had the focus.
    input_.Type("abc");
    EXPECT_TRUE(WaitFor([&] { return edit->text() == QStringLiteral("abc"); }));
    // And its timer ticks do not change that either.
    test::Spin(1200);
    EXPECT_EQ(input_.Focus(), focusBefore);
    EXPECT_FALSE(overlay_.isActiveWindow());
}

TEST_F(OverlayWindowTest, ClicksPassThroughToTheWindowBeneath) {
    ShowTarget();
    target_.setGeometry(input_.ScreenWidth() - 500, 0, 480, 300);
    test::Spin(300);
    ShowOverlay();
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(input_.Geometry(static_cast<Window>(overlay_.winId()), x, y, w, h));
    int tx = 0, ty = 0, tw = 0, th = 0;
    ASSERT_TRUE(input_.Geometry(static_cast<Window>(target_.winId()), tx, ty, tw, th));
    // A point inside the overlay that the target's client area covers too.
    const int clickX = x + w / 2;
    const int clickY = std::max(y + h - 5, ty + 5);
    ASSERT_LT(clickY, y + h) << "the target does not reach under the overlay";
    ASSERT_GT(input_.StackingIndex(static_cast<Window>(overlay_.winId())),
              input_.StackingIndex(static_cast<Window>(target_.winId())));
    input_.ClickAt(clickX, clickY);
    EXPECT_TRUE(WaitFor([&] { return target_.clicks == 1; }));
    EXPECT_EQ(target_.lastClick, QPoint(clickX, clickY));
    EXPECT_FALSE(overlay_.isActiveWindow());
}

TEST_F(OverlayWindowTest, StaysAboveWindowsShownAfterIt) {
    ShowOverlay();
    QWidget later;
    later.setWindowTitle(QStringLiteral("Shown later"));
    later.setGeometry(input_.ScreenWidth() - 400, 0, 400, 300);
    later.show();
    later.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return input_.IsMapped(static_cast<Window>(later.winId())); }));
    // Within a tick of the overlay's timer at the latest.
    EXPECT_TRUE(WaitFor(
        [&] {
            return input_.StackingIndex(static_cast<Window>(overlay_.winId())) >
                   input_.StackingIndex(static_cast<Window>(later.winId()));
        },
        2500));
}

TEST_F(OverlayWindowTest, TimerCallsBackOnceASecond) {
    int ticks = 0;
    overlay_.StartTimer(1000, [&] { ++ticks; });
    ShowOverlay();
    test::Spin(2600);
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 3);
}

}  // namespace
}  // namespace olvane
