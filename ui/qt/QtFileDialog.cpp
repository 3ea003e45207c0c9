#include "QtFileDialog.h"

#include <QFileDialog>

namespace olvane {

bool QtFileDialog::ChooseFileToOpen(const std::string&, std::string& path) {
    const QString chosen = QFileDialog::getOpenFileName(owner_ ? owner_() : nullptr);
    if (chosen.isEmpty()) {
        return false;
    }
    path = chosen.toStdString();
    return true;
}

}  // namespace olvane
