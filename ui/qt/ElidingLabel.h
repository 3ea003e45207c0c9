#pragma once

#include <QLabel>
#include <QString>

namespace olvane {

// A one-line label that never clips its text at an edge: a text too wide for
// it shows its beginning with an ellipsis after it, and the whole text as its
// tooltip. It takes the width its layout gives it, whatever its text.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent);

    void SetWholeText(const QString& text);
    const QString& WholeText() const { return whole_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString whole_;
};

}  // namespace olvane
