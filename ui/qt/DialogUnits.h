#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace olvane {

// Places controls given in dialog units, the way a dialog template does: one
// horizontal unit is a quarter of the font's average character width, one
// vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

private:
    int baseWidth_;
    int baseHeight_;
};

// The templates' "MS Sans Serif" 8 pt, or the nearest sans font this system has.
QFont DialogFont();

// face at pointSize, or a sans font of that size when face is not installed.
QFont FontOrSans(const QString& face, qreal pointSize);

}  // namespace olvane
