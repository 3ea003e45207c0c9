#include "QtOptionsView.h"

#include "MessageBox.h"
#include "OptionsDialog.h"
#include "Resources.h"

namespace olvane {

int QtOptionsView::RunModal(OptionsDialog& dialog) {
    OptionsWindow window(owner_);
    window_ = &window;
    window.onClicked = [&dialog](int id) {
        switch (id) {
            case OptionsWindow::kOk:
                dialog.OnOK();
                break;
            case OptionsWindow::kRecordedSpeed:
                dialog.OnRecordedSpeed();
                break;
            case OptionsWindow::kOwnSpeed:
                dialog.OnOwnSpeed();
                break;
            case OptionsWindow::kRepeat:
                dialog.OnRepeatPlayback();
                break;
            default:
                break;
        }
    };
    window.onCancel = [&window] { window.EndDialog(kIdCancel); };
    dialog.OnInitDialog();
    const int result = window.exec();
    window_ = nullptr;
    return result == kIdOk ? kIdOk : kIdCancel;
}

bool QtOptionsView::IsChecked(int id) {
    return window_ != nullptr && window_->IsChecked(id);
}

void QtOptionsView::SetChecked(int id, bool checked) {
    if (window_ != nullptr) {
        window_->SetChecked(id, checked);
    }
}

void QtOptionsView::EnableControl(int id, bool enable) {
    if (window_ != nullptr) {
        window_->SetEnabled(id, enable);
    }
}

std::string QtOptionsView::GetText(int id) {
    return window_ != nullptr ? window_->Text(id).toStdString() : std::string();
}

void QtOptionsView::SetText(int id, const std::string& text) {
    if (window_ != nullptr) {
        window_->SetText(id, QString::fromStdString(text));
    }
}

std::uint16_t QtOptionsView::GetHotkeyValue(int id) {
    return window_ != nullptr ? window_->Hotkey(id) : 0;
}

void QtOptionsView::SetHotkeyValue(int id, std::uint16_t value) {
    if (window_ != nullptr) {
        window_->SetHotkey(id, value);
    }
}

void QtOptionsView::ShowErrorMessage(const std::string& text, const std::string& caption) {
    ShowMessage(window_, text, caption, true);
}

void QtOptionsView::EndDialog(int result) {
    if (window_ != nullptr) {
        window_->EndDialog(result);
    }
}

}  // namespace olvane
