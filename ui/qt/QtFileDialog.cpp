#include "QtFileDialog.h"

#include <QFileDialog>

namespace olvane {

// The name box takes a file to record into as well as one to play: the dialog
// accepts a name that does not exist yet, and one that does without asking
// whether to overwrite it (nothing is written until a recording ends).
bool QtFileDialog::ChooseFileToOpen(const std::string&, std::string& path) {
    QFileDialog dialog(owner_ ? owner_() : nullptr);
    dialog.setObjectName(QStringLiteral("OlvaneFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Choose"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    path = dialog.selectedFiles().constFirst().toStdString();
    return true;
}

}  // namespace olvane
