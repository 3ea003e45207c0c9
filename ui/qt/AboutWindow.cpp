#include "AboutWindow.h"

#include "DialogUnits.h"
#include "ProgramIcon.h"

namespace olvane {

AboutWindow::AboutWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      icon_(this),
      name_(QStringLiteral("Olvane 2.0 Beta 2"), this),
      description_(QStringLiteral("Macro Recorder/Player for Windows"), this),
      links_(this),
      ok_(QStringLiteral("OK"), this) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About Olvane"));
    const QFont font = DialogFont();
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.Size(201, 137));

    icon_.setGeometry(units.Rect(11, 10, 21, 20));
    icon_.setPixmap(ProgramIcon().pixmap(32, 32));
    name_.setGeometry(units.Rect(42, 12, 140, 8));
    description_.setGeometry(units.Rect(42, 26, 150, 8));

    links_.setObjectName(QString::number(kLinks));
    links_.setGeometry(units.Rect(17, 63, 164, 43));
    links_.setReadOnly(true);
    links_.setLineWrapMode(QPlainTextEdit::WidgetWidth);

    ok_.setObjectName(QStringLiteral("1"));
    ok_.setGeometry(units.Rect(75, 115, 50, 14));
    ok_.setDefault(true);
    ok_.setFocus();
    connect(&ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::SetLinksText(const QString& text) {
    links_.setPlainText(text);
}

QString AboutWindow::LinksText() const {
    return links_.toPlainText();
}

}  // namespace olvane
