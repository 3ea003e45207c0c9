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
    // Control ids of the template's labels.
    static constexpr int kTitle = 1033;
    static constexpr int kState = 1035;
    static constexpr int kTime = 1036;
    static constexpr int kProgress = 1037;

    // Not yet shown; the labels hold their design-time texts.
    OverlayWindow();

    // One of the four labels above, or null.
    QLabel* Label(int id);

    // Right edge on the primary screen's right edge, top edge on its top.
    void MoveToTopRight();
    // Maps the window without activating it.
    void ShowWithoutActivating();
    // Calls onTick every periodMs until the window is destroyed.
    void StartTimer(int periodMs, std::function<void()> onTick);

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
