#include "OverlayWindow.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>

#include "DialogUnits.h"
#include "ProgramIcon.h"

namespace olvane {
namespace {

constexpr int kRestackMs = 250;

}  // namespace

OverlayWindow::OverlayWindow()
    : QWidget(nullptr,
              // Unmanaged (override-redirect): a window manager's frame would
              // take the clicks that the window's empty input shape lets
              // through, might place it elsewhere or give it the focus. Not a
              // transient of the main window either, which stays minimised for
              // as long as the overlay lives.
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                  Qt::WindowTransparentForInput),
      title_(QStringLiteral("Olvane"), this),
      icon_(this),
      state_(QStringLiteral("Recording"), this),
      elapsed_(QStringLiteral("1:00:00"), this),
      progress_(QStringLiteral("Message 1000 of 1000 Iteration 1000 of 1000"), this) {
    setObjectName(QStringLiteral("StatusWindow"));
    setWindowTitle(QStringLiteral("Olvane Status"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    const QFont dialogFont = FontOrSans(QStringLiteral("MS Shell Dlg"), 8);
    setFont(dialogFont);
    const DialogUnits units(dialogFont);
    setFixedSize(units.Size(87, 65));

    title_.setObjectName(QString::number(kTitle));
    title_.setGeometry(units.Rect(23, 2, 58, 12));
    title_.setAlignment(Qt::AlignRight | Qt::AlignTop);

    icon_.setGeometry(units.Rect(0, 2, 20, 20));
    icon_.setPixmap(ProgramIcon().pixmap(32, 32));
    icon_.setAlignment(Qt::AlignLeft | Qt::AlignTop);

    state_.setObjectName(QString::number(kState));
    state_.setGeometry(units.Rect(28, 15, 53, 10));
    state_.setAlignment(Qt::AlignRight | Qt::AlignTop);

    elapsed_.setObjectName(QString::number(kTime));
    elapsed_.setGeometry(units.Rect(0, 27, 81, 11));
    elapsed_.setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    progress_.setObjectName(QString::number(kProgress));
    progress_.setGeometry(units.Rect(0, 40, 81, 21));
    progress_.setAlignment(Qt::AlignRight | Qt::AlignTop);
    progress_.setWordWrap(false);

    for (QLabel* label : {&title_, &icon_, &state_, &elapsed_, &progress_}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
    }

    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTick_) {
            onTick_();
        }
    });
    // No window manager keeps an unmanaged window on top: windows mapped or
    // raised later would cover it, so it climbs back above them.
    restackTimer_.setInterval(kRestackMs);
    connect(&restackTimer_, &QTimer::timeout, this, [this] { KeepAbove(); });
}

QLabel* OverlayWindow::Label(int id) {
    switch (id) {
        case kTitle:
            return &title_;
        case kState:
            return &state_;
        case kTime:
            return &elapsed_;
        case kProgress:
            return &progress_;
        default:
            return nullptr;
    }
}

void OverlayWindow::MoveToTopRight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();  // the whole screen, panels included
    move(area.x() + area.width() - width(), area.y());
}

void OverlayWindow::ShowWithoutActivating() {
    show();
    KeepAbove();
    restackTimer_.start();
}

void OverlayWindow::StartTimer(int periodMs, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    timer_.start(periodMs);
}

void OverlayWindow::RaiseUnmanaged() {
    // QWidget::raise() leaves unmanaged windows where they are, so the
    // server is asked directly.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        raise();
        return;
    }
    const quint32 above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(winId()),
                         XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(x11->connection());
}

void OverlayWindow::KeepAbove() {
    // Raising an unmanaged window neither activates it nor moves the focus.
    if (isVisible()) {
        RaiseUnmanaged();
    }
}

}  // namespace olvane
