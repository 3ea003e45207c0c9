#include "OverlayWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "DialogUnits.h"
#include "ProgramIcon.h"

namespace olvane {
namespace {

// 178 of 255, as the layered window of the other platform.
constexpr double kOpacity = 178.0 / 255.0;

}  // namespace

OverlayWindow::OverlayWindow(bool largeTime)
    : QWidget(nullptr,
              // A utility window of its own, not a transient of the main window:
              // window managers iconify transients with their owner, and the
              // main window is minimised for as long as the overlay lives.
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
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
    setWindowOpacity(kOpacity);

    const QFont dialogFont = FontOrSans(QStringLiteral("MS Shell Dlg"), 8);
    setFont(dialogFont);
    const DialogUnits units(dialogFont);
    setFixedSize(units.Size(87, 65));

    title_.setObjectName(QStringLiteral("1033"));
    title_.setGeometry(units.Rect(23, 2, 58, 12));
    title_.setAlignment(Qt::AlignRight | Qt::AlignTop);
    title_.setFont(FontOrSans(QStringLiteral("Tahoma"), 15));

    icon_.setGeometry(units.Rect(0, 2, 20, 20));
    icon_.setPixmap(ProgramIcon().pixmap(32, 32));
    icon_.setAlignment(Qt::AlignLeft | Qt::AlignTop);

    state_.setObjectName(QStringLiteral("1035"));
    state_.setGeometry(units.Rect(28, 15, 53, 10));
    state_.setAlignment(Qt::AlignRight | Qt::AlignTop);
    state_.setFont(FontOrSans(QStringLiteral("Tahoma"), 10));

    elapsed_.setObjectName(QStringLiteral("1036"));
    elapsed_.setGeometry(units.Rect(0, 27, 81, 11));
    elapsed_.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    elapsed_.setFont(FontOrSans(QStringLiteral("Tahoma"), largeTime ? 16 : 12));

    progress_.setObjectName(QStringLiteral("1037"));
    progress_.setGeometry(units.Rect(0, 40, 81, 21));
    progress_.setAlignment(Qt::AlignRight | Qt::AlignTop);
    progress_.setWordWrap(false);
    progress_.setFont(FontOrSans(QStringLiteral("Tahoma"), 10));

    for (QLabel* label : {&title_, &icon_, &state_, &elapsed_, &progress_}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
    }

    connect(&timer_, &QTimer::timeout, this, [this] {
        KeepAbove();
        if (onTick_) {
            onTick_();
        }
    });
}

void OverlayWindow::SetStateText(const QString& text) {
    state_.setText(text);
}

void OverlayWindow::SetElapsedText(const QString& text) {
    elapsed_.setText(text);
}

void OverlayWindow::SetProgressText(const QString& text) {
    progress_.setText(text);
}

void OverlayWindow::SetProgressVisible(bool visible) {
    progress_.setVisible(visible);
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
}

void OverlayWindow::StartTimer(int periodMs, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    timer_.start(periodMs);
}

void OverlayWindow::KeepAbove() {
    // With a window manager the above state keeps the overlay on top; without
    // one, windows mapped later would cover it, so it is raised again on
    // every tick. Raising neither activates it nor moves the focus.
    if (isVisible()) {
        raise();
    }
}

}  // namespace olvane
