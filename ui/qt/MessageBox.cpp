#include "MessageBox.h"

#include <QMessageBox>

namespace olvane {

void ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                 bool errorIcon) {
    QMessageBox box(
        errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon, QString::fromStdString(caption),
        QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("OlvaneMessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace olvane
