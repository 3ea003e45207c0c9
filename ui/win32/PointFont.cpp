#include "PointFont.h"

#include <cstring>

namespace olvane::win32 {

FontHandle CreatePointFont(int tenthsOfPoint, const char* face) {
    int pixelsPerInch = 96;
    if (HDC screen = GetDC(nullptr)) {
        pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    LOGFONTA font{};
    // Negative: the size is the character height, not the cell height.
    font.lfHeight = -MulDiv(tenthsOfPoint, pixelsPerInch, 720);
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return FontHandle(CreateFontIndirectA(&font));
}

}  // namespace olvane::win32
