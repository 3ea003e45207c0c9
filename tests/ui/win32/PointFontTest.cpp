#include "PointFont.h"

#include <gtest/gtest.h>

namespace olvane::win32 {
namespace {

class PointFontTest : public ::testing::TestWithParam<int> {};

TEST_P(PointFontTest, HeightIsTheCharacterHeightForTheScreen) {
    const int tenths = GetParam();
    FontHandle font = CreatePointFont(tenths, "Tahoma");
    ASSERT_NE(font, nullptr);
    LOGFONTA made{};
    ASSERT_EQ(GetObjectA(font.get(), sizeof made, &made), static_cast<int>(sizeof made));
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(made.lfHeight, -MulDiv(tenths, dpi, 720));
    EXPECT_STREQ(made.lfFaceName, "Tahoma");
    EXPECT_EQ(made.lfWeight, 0);  // the default weight
    EXPECT_EQ(made.lfCharSet, 0);
}

INSTANTIATE_TEST_SUITE_P(OverlaySizes, PointFontTest, ::testing::Values(150, 100, 160, 120));

}  // namespace
}  // namespace olvane::win32
