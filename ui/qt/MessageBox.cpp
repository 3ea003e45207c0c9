#include "MessageBox.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace olvane {

namespace {

// The box sizes itself to its text alone, so a short text (or none) cuts the
// caption off in the title bar. A spacer across the bottom keeps it at least as
// wide as the caption, with room for the title bar's icon and buttons.
void KeepCaptionVisible(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const QFontMetrics metrics(box.font());
    const int width = metrics.horizontalAdvance(caption) + 8 * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                 bool errorIcon) {
    const QString title = QString::fromStdString(caption);
    QMessageBox box(
        errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon, title,
        QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("OlvaneMessageBox"));
    box.setTextFormat(Qt::PlainText);
    KeepCaptionVisible(box, title);
    box.exec();
}

}  // namespace olvane
