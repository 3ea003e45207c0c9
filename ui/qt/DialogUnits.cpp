#include "DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace olvane {
namespace {

// Rounds value * numerator / denominator to the nearest integer, halves away
// from zero, as dialog templates are scaled.
int Scale(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width is taken over the 52 letters, rounded, as the
    // dialog manager does; averageCharWidth() is skewed by wide glyphs.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth_ = (letters / 26 + 1) / 2;
    baseHeight_ = metrics.height();
    if (baseWidth_ <= 0) {
        baseWidth_ = 6;
    }
    if (baseHeight_ <= 0) {
        baseHeight_ = 13;
    }
}

int DialogUnits::X(int units) const {
    return Scale(units, baseWidth_, 4);
}

int DialogUnits::Y(int units) const {
    return Scale(units, baseHeight_, 8);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    // Both edges are converted, so that neighbouring controls stay flush.
    const int left = X(x);
    const int top = Y(y);
    return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

QSize DialogUnits::Size(int width, int height) const {
    return QSize(X(width), Y(height));
}

QFont FontOrSans(const QString& face, qreal pointSize) {
    const QStringList families = QFontDatabase::families();
    QFont font;
    if (families.contains(face, Qt::CaseInsensitive)) {
        font.setFamily(face);
    } else {
        // Metric-compatible stand-ins first, then whatever sans font there is.
        const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("DejaVu Sans")};
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        for (const QString& standIn : standIns) {
            if (families.contains(standIn, Qt::CaseInsensitive)) {
                font.setFamily(standIn);
                break;
            }
        }
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(pointSize);
    return font;
}

QFont DialogFont() {
    return FontOrSans(QStringLiteral("MS Sans Serif"), 8);
}

}  // namespace olvane
