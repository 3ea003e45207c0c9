#include "QtStatusView.h"

#include "DialogUnits.h"
#include "StatusWindow.h"

namespace olvane {

QtStatusView::~QtStatusView() = default;

void QtStatusView::Create(StatusWindow& overlay) {
    overlay_ = &overlay;
    window_ = std::make_unique<OverlayWindow>();
    overlay.OnInitDialog();
}

void QtStatusView::ShowNoActivate() {
    if (window_) {
        window_->ShowWithoutActivating();
    }
}

void QtStatusView::SetLabelFont(int id, const FontSpec& font) {
    if (QLabel* label = window_ ? window_->Label(id) : nullptr) {
        label->setFont(FontOrSans(QString::fromStdString(font.face), font.tenthsOfPoint / 10.0));
    }
}

void QtStatusView::SetOpacity(std::uint8_t alpha) {
    // Shown as such only where a compositor runs; opaque otherwise.
    if (window_) {
        window_->setWindowOpacity(alpha / 255.0);
    }
}

void QtStatusView::MoveToTopRight() {
    if (window_) {
        window_->MoveToTopRight();
    }
}

void QtStatusView::ShowLabel(int id, bool show) {
    if (QLabel* label = window_ ? window_->Label(id) : nullptr) {
        label->setVisible(show);
    }
}

void QtStatusView::StartTimer(int id, std::uint32_t periodMs) {
    if (window_) {
        window_->StartTimer(static_cast<int>(periodMs), [this, id] {
            if (overlay_ != nullptr) {
                overlay_->OnTimer(id);
            }
        });
    }
}

void QtStatusView::SetLabelText(int id, const std::string& text) {
    if (QLabel* label = window_ ? window_->Label(id) : nullptr) {
        label->setText(QString::fromStdString(text));
    }
}

}  // namespace olvane
