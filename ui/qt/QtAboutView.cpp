#include "QtAboutView.h"

#include "AboutDialog.h"
#include "Resources.h"

namespace olvane {

int QtAboutView::RunModal(AboutDialog& dialog) {
    AboutWindow window(owner_);
    window_ = &window;
    dialog.OnInitDialog();
    const int result = window.exec();
    window_ = nullptr;
    return result == QDialog::Accepted ? kIdOk : kIdCancel;
}

void QtAboutView::SetText(int id, const std::string& text) {
    if (window_ != nullptr && id == kIdAboutLinks) {
        window_->SetLinksText(
            QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

}  // namespace olvane
