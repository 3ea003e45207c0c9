#pragma once

#include <string>

namespace olvane {

// A screen font as CreatePointFont takes it: a face and a size in tenths of a
// point; every other attribute at the platform's default.
struct FontSpec {
    std::string face;
    int tenthsOfPoint = 0;
};

}  // namespace olvane
