#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace olvane {

// The status overlay's window (template 110): frameless, above every other
// window, partly see-through, passing clicks to what lies beneath and never
// taking the focus. It shows what it is told; the caller decides the texts.
class OverlayWindow : public QWidget {
public:
    // largeTime picks the 16-point elapsed time (recording) over the 12-point one.
    explicit OverlayWindow(bool largeTime);

    void SetStateText(const QString& text);
    void SetElapsedText(const QString& text);
    void SetProgressText(const QString& text);
    void SetProgressVisible(bool visible);

    // Right edge on the primary screen's right edge, top edge on its top.
    void MoveToTopRight();
    // Maps the window without activating it.
    void ShowWithoutActivating();
    // Calls onTick every periodMs until the window is destroyed.
    void StartTimer(int periodMs, std::function<void()> onTick);

    QLabel* titleLabel() { return &title_; }
    QLabel* stateLabel() { return &state_; }
    QLabel* elapsedLabel() { return &elapsed_; }
    QLabel* progressLabel() { return &progress_; }

private:
    void KeepAbove();
    void RaiseUnmanaged();

    QLabel title_;
    QLabel icon_;
    QLabel state_;
    QLabel elapsed_;
    QLabel progress_;
    QTimer timer_;
    QTimer restackTimer_;
    std::function<void()> onTick_;
};

}  // namespace olvane
