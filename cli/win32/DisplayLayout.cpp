// Windows has no X display to ask: typed text and script keys take the US
// layout, which the verbs name in a warning.

#include "KeyboardLayout.h"

namespace olvane::cli {

std::unique_ptr<KeyboardLayout> OpenDisplayLayout() {
    return nullptr;
}

}  // namespace olvane::cli
