#pragma once
// A status text cut to the width it is shown in, for a status bar that would
// otherwise clip it at its edge without a sign: the text whole when it fits,
// else as much of its beginning as fits with an ellipsis after it.

#include <functional>
#include <string>
#include <string_view>

namespace olvane::win32 {

// widthOf measures a text as it is drawn; width is what there is room for.
// Never splits a UTF-16 surrogate pair; the ellipsis alone when nothing else fits.
std::wstring FitToWidth(const std::wstring& text, int width,
                        const std::function<int(std::wstring_view)>& widthOf);

inline constexpr wchar_t kEllipsis[] = L"\u2026";

}  // namespace olvane::win32
