#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace olvane {

// The About box (template 103): icon, product name, one line on what it is,
// a read-only box with the product's links and an OK button.
class AboutWindow : public QDialog {
public:
    static constexpr int kLinks = 1009;

    explicit AboutWindow(QWidget* owner);

    void SetLinksText(const QString& text);
    QString LinksText() const;

private:
    QLabel icon_;
    QLabel name_;
    QLabel description_;
    QPlainTextEdit links_;
    QPushButton ok_;
};

}  // namespace olvane
