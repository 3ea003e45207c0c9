#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace olvane::win32 {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// A screen font of the given face and size in tenths of a point, every other
// attribute left at its default; null when the system cannot make it.
FontHandle CreatePointFont(int tenthsOfPoint, const char* face);

}  // namespace olvane::win32
