#include "QtMainView.h"

#include <QMetaObject>

#include "MessageBox.h"
#include "OlvaneDialog2.h"
#include "Resources.h"

namespace olvane {

QtMainView::QtMainView() : window_(std::make_unique<MainWindow>()) {}

QtMainView::~QtMainView() = default;

int QtMainView::RunModal(OlvaneDialog2& dialog) {
    MainWindow& window = *window_;
    window.onCommand = [&dialog](int id) {
        switch (id) {
            case kIdRecord:
                dialog.OnRecord();
                break;
            case kIdPlayback:
                dialog.OnPlayback();
                break;
            case kIdBrowse:
                dialog.OnBrowse();
                break;
            case kIdAbout:
                dialog.OnAbout();
                break;
            case kIdOptions:
                dialog.OnOptions();
                break;
            default:
                break;
        }
    };
    window.onClose = [&dialog] { dialog.OnClose(); };
    window.onOk = [&dialog] { dialog.OnOK(); };
    window.onCancel = [&dialog] { dialog.OnCancel(); };

    dialog_ = &dialog;
    dialog.OnInitDialog();
    if (minimizeOnShow_) {
        // Iconic from the start: mapped without taking the focus from the
        // user's window, then minimised, since X11 window managers only
        // iconify windows they already manage.
        window.setAttribute(Qt::WA_ShowWithoutActivating, true);
        window.show();
        window.setWindowState(Qt::WindowMinimized);
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    const int result = window.Run();
    dialog_ = nullptr;
    window.onCommand = nullptr;
    window.onClose = nullptr;
    window.onOk = nullptr;
    window.onCancel = nullptr;
    return result;
}

std::string QtMainView::GetFileNameText() {
    return window_->FileName().toStdString();
}

void QtMainView::SetFileNameText(const std::string& text) {
    window_->SetFileName(QString::fromStdString(text));
}

void QtMainView::EnableControl(int id, bool enable) {
    if (QWidget* control = window_->Control(id)) {
        control->setEnabled(enable);
    }
}

void QtMainView::SetStatusText(const std::string& text) {
    window_->SetStatusText(QString::fromStdString(text));
}

void QtMainView::Minimize() {
    if (window_->isVisible()) {
        window_->showMinimized();
    } else {
        // Before the window is first shown: it first appears minimised.
        minimizeOnShow_ = true;
    }
}

void QtMainView::Restore() {
    minimizeOnShow_ = false;
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void QtMainView::FocusDialog() {
    window_->setFocus();
}

void QtMainView::PostToSelf(std::uint32_t message) {
    // A queued call on the window: delivered from its own event queue once the
    // library's hook procedure has returned; dropped when the loop has ended.
    QMetaObject::invokeMethod(
        window_.get(),
        [this, message] {
            if (dialog_ != nullptr && !window_->HasEnded()) {
                dialog_->DeliverPostedMessage(message);
            }
        },
        Qt::QueuedConnection);
}

void QtMainView::ShowMessageBox(const std::string& text, const std::string& caption) {
    // A box owned by a minimised window would be minimised with it.
    QWidget* owner = window_->isMinimized() ? nullptr : window_.get();
    ShowMessage(owner, text, caption, false);
}

void QtMainView::EndDialog(int result) {
    window_->EndDialog(result);
}

bool QtMainView::StartTimer(int id, std::uint32_t periodMs) {
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (timer == nullptr) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, window_.get(), [this, id] {
            if (dialog_ != nullptr && !window_->HasEnded()) {
                dialog_->OnTimer(id);
            }
        });
    }
    timer->start(static_cast<int>(periodMs));
    return true;
}

void QtMainView::StopTimer(int id) {
    const auto found = timers_.find(id);
    if (found != timers_.end()) {
        found->second->stop();
    }
}

void QtMainView::DeliverHotKey(int id) {
    if (dialog_ != nullptr && !window_->HasEnded()) {
        dialog_->OnHotKey(id);
    }
}

}  // namespace olvane
