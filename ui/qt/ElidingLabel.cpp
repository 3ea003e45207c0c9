#include "ElidingLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace olvane {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::SetWholeText(const QString& text) {
    whole_ = text;
    Fit();
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void ElidingLabel::Fit() {
    const QString shown =
        fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width() - 2 * margin());
    setText(shown);
    setToolTip(shown == whole_ ? QString() : whole_);
}

}  // namespace olvane
