#include "Library.h"

namespace olvane {

LibraryState& Library() {
    static LibraryState state;
    return state;
}

}  // namespace olvane
