#include "DialogUnits.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace olvane {
namespace {

TEST(DialogUnitsTest, BaseUnitsComeFromTheFontsLettersAndHeight) {
    const QFont font = DialogFont();
    const DialogUnits units(font);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(units.baseWidth(), (letters / 26 + 1) / 2);
    EXPECT_EQ(units.baseHeight(), metrics.height());
    // An 8-point sans font on a 96-dpi screen: a few pixels wide, about a dozen high.
    EXPECT_GE(units.baseWidth(), 4);
    EXPECT_LE(units.baseWidth(), 9);
    EXPECT_GE(units.baseHeight(), 9);
    EXPECT_LE(units.baseHeight(), 20);
}

TEST(DialogUnitsTest, ConvertsAsTheDialogManagerDoes) {
    const DialogUnits units(DialogFont());
    const int w = units.baseWidth();
    const int h = units.baseHeight();
    for (int du : {0, 1, 3, 4, 7, 50, 151, 250}) {
        EXPECT_EQ(units.X(du), (du * w + 2) / 4) << du;
        EXPECT_EQ(units.Y(du), (du * h + 4) / 8) << du;
    }
    EXPECT_EQ(units.Size(250, 52), QSize((250 * w + 2) / 4, (52 * h + 4) / 8));
}

TEST(DialogUnitsTest, NeighbouringRectanglesShareTheirEdge) {
    const DialogUnits units(DialogFont());
    // 7 + 42 = 49: a control ending where the next begins leaves no gap.
    const QRect left = units.Rect(7, 8, 42, 8);
    const QRect right = units.Rect(49, 8, 10, 8);
    EXPECT_EQ(left.x() + left.width(), right.x());
    EXPECT_EQ(left.x(), units.X(7));
    EXPECT_EQ(left.y(), units.Y(8));
}

TEST(DialogUnitsTest, MissingFaceFallsBackToASansFontOfTheSameSize) {
    const QFont font = FontOrSans(QStringLiteral("No Such Face Olvane"), 15);
    EXPECT_NE(font.family(), QStringLiteral("No Such Face Olvane"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 15.0);
}

}  // namespace
}  // namespace olvane
