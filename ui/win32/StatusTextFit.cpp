#include "StatusTextFit.h"

namespace olvane::win32 {
namespace {

bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::wstring FitToWidth(const std::wstring& text, int width,
                        const std::function<int(std::wstring_view)>& widthOf) {
    if (widthOf(text) <= width) {
        return text;
    }
    // The longest beginning that fits with the ellipsis: widths grow with length.
    std::size_t fits = 0;
    std::size_t tooLong = text.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (widthOf(text.substr(0, middle) + kEllipsis) <= width) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    if (fits > 0 && fits < text.size() && IsLowSurrogate(text[fits])) {
        --fits;
    }
    // No blank before the ellipsis: it would read as a word of its own.
    while (fits > 0 && text[fits - 1] == L' ') {
        --fits;
    }
    return text.substr(0, fits) + kEllipsis;
}

}  // namespace olvane::win32
